#pragma once

#include "runtime/animator.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class FindTheWayEQObject;

/// A board of path tiles: each tap turns a tile a quarter turn clockwise, and once every tile lies right, the lights
/// come on and the walker follows the path to its reward. Each question is timed from its set-up.
///
/// A question's tiles are its children named with "Element"; its child "Lights" is shown when it is solved, and its
/// child "Reward" shows the prize. Its animator walks the walker while the flag named by the last three characters of
/// its name is set.
class FindTheWayEQManager final : public WeekendQManager {
public:
    static void Describe(Type<FindTheWayEQManager>& type);

    std::vector<Asset<Sprite>> rewardSprites;

    std::vector<Ref<FindTheWayEQObject>> eqObjects;
    Ref<Image> curRewardImage;
    Ref<Animator> curEndAnim;
    Ref<Object> curLightsHolder;
    Ref<AudioSource> correctAudio, antMovingAudio, antCorrectAudio, wayRotatingAudio;
    bool isCorrectAnswer = false;

    /// Called by a tile after each tap: finishes the question once every tile lies right.
    void ConfirmAnswer();
    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    static constexpr float walkSeconds = 4.67f, celebrationSeconds = 1.33f;

    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
};

/// A path tile, turned by a tap.
class FindTheWayEQObject final : public Component {
public:
    /// A curve is right in one of four orientations, a straight piece in two.
    enum class Type { Sickle, Bar };

    static void Describe(zendalo::Type<FindTheWayEQObject>& type);

    Type type = Type::Sickle;
    Ref<FindTheWayEQManager> eqManager;
    /// The right orientation in degrees counter-clockwise, below the tile's cycle.
    int answerDegree = 0;
    bool isAnswer = false;

    /// Degrees after which the tile looks the same again.
    int Cycle() const { return type == Type::Sickle ? 360 : 180; }
    void OnButtonClicked();

private:
    void OnCreate() override;
    Routine ConfirmAnswer();
};

}  // namespace zendalo
