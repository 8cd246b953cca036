#pragma once

#include "runtime/controls.h"
#include "runtime/input.h"
#include "runtime/physics.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

/// The shape of the games in which two friends are defended: while a time bar runs down, the child taps the
/// attackers away; each one that gets through costs a heart and counts as a wrong answer, and the empty bar wins.
/// Each game is one question: it grades itself once at its end, sets "isEnd" and asks for the score.
class HeartDefenceEQManager : public WeekendQManager {
public:
    static void Describe(Type<HeartDefenceEQManager>& type);

    /// Runs from its maximum down to 0.
    Ref<Slider> timeSlider;
    /// Hidden from the last one down as hearts are lost.
    std::vector<Ref<Object>> heart;
    float questionTimeSpeed = 1;  ///< Bar units a second.
    int heartCount = 3;

    std::string userLevel;
    bool timeStart = false;

protected:
    /// Takes the child's level, before the base creation.
    void OnCreate() override;
    /// While the bar runs, drains it by this frame's share. True in the frame in which it empties.
    bool DrainTimeBar();
    /// One heart fewer, and that heart hidden.
    void LoseHeart();
};

class SharkPressEQGenerator;

/// Sharks swim in from the right towards two friends on a raft. A tapped shark turns and swims off, and comes back;
/// one that reaches the raft bumps it. Three bumps lose the attempt, and after a short pause a new one begins; only
/// the attempt that outlasts the time bar is graded.
class SharkPressEQManager final : public HeartDefenceEQManager {
public:
    static constexpr float openingSeconds = 4, firstStartSeconds = 0.1f, laterStartSeconds = 2,
                           charactersSeconds = 0.5f, releaseSeconds = 1, resetSeconds = 3.5f;
    static constexpr float clearAnimSeconds = 3, exitSeconds = 3, scoreSeconds = 1.5f, clearSoundSeconds = 3.5f,
                           yeahSeconds = 1.5f;

    static void Describe(Type<SharkPressEQManager>& type);

    Ref<SharkPressEQGenerator> sharkGenerator;
    /// In front of the friends; on while the sharks may bump them.
    Ref<Collider> damageWall;
    /// The game's own opening, with a bool "Start".
    Ref<Object> sharkOpening, clearAnim;
    Ref<Animator> arteAnim, dinongAnim;
    Asset<AudioClip> changeBackgroundSoundClip;

    Ref<AudioSource> sharkAttacSound, jumpSound, arteYeahSound, dinongYeahSound;
    /// 1 while the game is still to be won.
    int instepCount = 1;
    bool firstStart = false, clear = false;

    void HeartSetting();
    void CharacterAnimStart();
    /// A bump. It is ignored while no heart is left, as when two sharks reach the raft together.
    void Damage();

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
    void Win();
    Routine PlayBeginAnimation();
    Routine TimeCountCoroutine();
    Routine ResertSharkGame();
    Routine ClearSoundCoroutine();
};

class SharkPressEQObject;

/// Picks the sharks of the child's level, with their speed, and releases and respawns them.
class SharkPressEQGenerator final : public Component {
public:
    static void Describe(Type<SharkPressEQGenerator>& type);

    Ref<SharkPressEQManager> sManager;
    /// Where sharks may start again after a lost attempt.
    std::vector<Ref<Object>> genPos;
    /// The three looks; body and tail share the index.
    std::vector<Asset<Sprite>> sharkBody, sharkTail;
    std::vector<Ref<SharkPressEQObject>> aZElemet, bZElemet, cZElemet;

    std::vector<Ref<SharkPressEQObject>> seleteElemet;
    /// The level's base speed.
    int ranShark = 0;
    bool genStart = false;

    void SharkSpeedSetting();
    void StartGenShark() {
        if (genStart) SharkSetting();
    }
    /// A new look and a new approach speed.
    void SharkReSetting(SharkPressEQObject& shark);
    void ResetShark();

private:
    void OnCreate() override { SharkSpeedSetting(); }
    void SharkSetting();
    float ApproachSpeed();
};

/// A shark. It approaches (0), swims off when chased (1), or passes on after a bump (2).
class SharkPressEQObject final : public Component, public PointerListener {
public:
    static constexpr float releaseScale = 0.7f;

    static void Describe(Type<SharkPressEQObject>& type);

    Ref<SharkPressEQManager> sManager;
    Ref<SharkPressEQGenerator> generator;
    Ref<Image> body, tail;
    Ref<Animator> bubble;

    int settingNum = 0;
    float firstSpeed = 0, outSpeed = 20;  ///< World units a second.
    /// Tapped or bumped: taps do nothing until it comes back.
    bool touch = false;
    bool moveBool = false;
    Vec3 scaleControll{1};
    int flipX = -1;

    /// Turns it round.
    void Flip();
    void BubbleAnim() { bubble->SetTrigger("Start"); }

private:
    void OnUpdate() override;
    void OnPress() override;
};

/// A trigger for the sharks: 0 before the friends, 1 behind them, 2 far off on the other side.
class SharkPressEQWallCollider final : public Component, public ContactListener {
public:
    static void Describe(Type<SharkPressEQWallCollider>& type);

    Ref<SharkPressEQManager> sManager;
    int wallNum = 0;

    /// Where a shark that has passed the friends comes back from.
    static constexpr float comebackX = 2070;

private:
    void OnTriggerEnter(Collider& other) override;
};

/// A friend's splash, played from its own animation.
class SharkPressEQCharacter final : public Component {
public:
    static void Describe(Type<SharkPressEQCharacter>& type);

    Ref<Animator> bubbleAnim;

    void BubbleAnimStart() { bubbleAnim->SetTrigger("Start"); }
};

class OopsSpiderEQSpider;

/// A spider shoots sticky webs at two friends. A tapped web vanishes; one that reaches the friends sticks. The empty
/// time bar wins; losing every heart ends the game with a losing ending, graded like a win.
class OopsSpiderEQManager final : public HeartDefenceEQManager {
public:
    // The introduction, in its order.
    static constexpr float shoutSeconds = 1, tutorialSeconds = 4, shotSoundSeconds = 4.5f, clickSoundSeconds = 2.8f,
                           introEndSeconds = 3;
    static constexpr float winAnimSeconds = 3.2f, wowSeconds = 1.4f, winExitSeconds = 2, loseGetSeconds = 3,
                           loseAnimSeconds = 3.2f, loseShoutSeconds = 0.5f, loseExitSeconds = 2.7f,
                           endAnimSeconds = 0.3f, scoreSeconds = 1.5f;

    static void Describe(Type<OopsSpiderEQManager>& type);

    Ref<OopsSpiderEQSpider> opSpider;
    Ref<Object> oopsSpiderOpeningAnim, oopsSpiderLoseAnim, oopsSpiderWinAnim, oopsSpiderTutorial;
    /// "Hit" and "Die"; the spider's "Get"; the background's "Die".
    Ref<Animator> oopsSpiderCharacterAnim, oopsSpiderSpiderAnim, oopsSpiderBackground;
    /// In front of the friends.
    Ref<Collider> hitCollider;
    float timeCount = 20;  ///< The play time.

    Ref<AudioSource> characterShouting, hitCharacterSound, getCharacterSound, makeWebSound, shotWebSound,
        buttonClickSound, wowArteSound, wowDinongSound;
    bool die = false, firstStart = false;

    /// A web has reached the friends. Ignored once they are caught.
    void Damage();

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine PlayBeginAnimation();
    Routine WinEndingCoroutine();
    Routine LoseEndingCoroutine();
};

/// Shoots a web now and then, through its "Shot" animation, whose events call SpiderWebRandomShot and
/// MakeWebSound.
class OopsSpiderEQSpider final : public Component {
public:
    static constexpr const char* shooting = "SpiderWebShotStartCoroutine";

    static void Describe(Type<OopsSpiderEQSpider>& type);

    Ref<OopsSpiderEQManager> osManager;
    /// Hidden; each web is a copy.
    Ref<Object> spiderWebPrefab;
    Ref<Object> spiderWebPos;

    Ref<Animator> spiderAnim;
    /// By web kind.
    std::array<int, 3> power{};
    std::array<float, 3> vecX{}, shotTime{};
    /// The web kinds in play, from kind 0.
    int randomLength = 1;

    void StartShooting() { StartRoutine(SpiderWebShotStartCoroutine(), shooting); }
    void StopShooting() { StopRoutines(shooting); }
    void SpiderWebRandomShot();
    void MakeWebSound() { osManager->makeWebSound->Play(); }

private:
    void OnStart() override;
    Routine SpiderWebShotStartCoroutine();
};

/// A flying web. A tap clears it.
class OopsSpiderEQSpiderWeb final : public Component, public PointerListener, public ContactListener {
public:
    static void Describe(Type<OopsSpiderEQSpiderWeb>& type);

    Ref<OopsSpiderEQManager> oSManager;
    Ref<RigidBody> webRig;

private:
    /// Far enough below the screen to be gone.
    static constexpr float lostBelow = -12;

    void OnStart() override;
    void OnUpdate() override;
    void OnPress() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace zendalo
