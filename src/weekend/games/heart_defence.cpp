/*
 * Runs two games of holding out until a time bar is empty, on a base that drains the bar and takes
 * hearts away. In the shark game, numbered walls steer the sharks, and one of them costs a heart;
 * losing the last heart starts the attempt again. In the spider game, thrown webs cost hearts
 * unless they are pressed away, and the last heart ends the game with a losing scene. In both,
 * timeStart gates the clock and has to be lowered before an ending starts, or the empty bar would
 * end the game again on the next frame.
 */
#include "weekend/games/heart_defence.h"

#include "data/contents_data_manager.h"
#include "runtime/world.h"

namespace zendalo {

void HeartDefenceEQManager::Describe(Type<HeartDefenceEQManager>& type) {
    type.Extends<WeekendQManager>();
    type.Field("timeSlider", &HeartDefenceEQManager::timeSlider);
    type.Field("heart", &HeartDefenceEQManager::heart);
    type.Field("questionTimeSpeed", &HeartDefenceEQManager::questionTimeSpeed);
    type.Field("heartCount", &HeartDefenceEQManager::heartCount);
}

void HeartDefenceEQManager::OnCreate() {
    // Read here so that a derived OnCreate finds it ready after calling this one; the spider game
    // chooses its difficulty by it.
    userLevel = ContentsDataManager::Record().level;
    WeekendQManager::OnCreate();
}

// Takes this frame's share off the bar and tells whether it is empty: a speed of 2 and a frame of
// 0.02 seconds take 0.04. It goes on returning true while the bar is empty, so the caller must
// lower timeStart at the first true.
bool HeartDefenceEQManager::DrainTimeBar() {
    if (!timeStart) return false;
    timeSlider->value -= questionTimeSpeed * DeltaTime();
    return timeSlider->value <= 0;
}

// The lowered count is the index of the heart to hide: with 3 hearts it becomes 2, and heart 2,
// the last one shown, goes. At least one heart must be left, because at 0 the index would be -1
// and at() would throw.
void HeartDefenceEQManager::LoseHeart() {
    --heartCount;
    heart.at(heartCount)->SetActive(false);
}

// The shark game.

void SharkPressEQManager::Describe(Type<SharkPressEQManager>& type) {
    type.Extends<HeartDefenceEQManager>();
    type.Field("sharkGenerator", &SharkPressEQManager::sharkGenerator);
    type.Field("damageWall", &SharkPressEQManager::damageWall);
    type.Field("sharkOpening", &SharkPressEQManager::sharkOpening);
    type.Field("clearAnim", &SharkPressEQManager::clearAnim);
    type.Field("arteAnim", &SharkPressEQManager::arteAnim);
    type.Field("dinongAnim", &SharkPressEQManager::dinongAnim);
    type.Field("changeBackgroundSoundClip", &SharkPressEQManager::changeBackgroundSoundClip);
}

void SharkPressEQManager::OnCreate() {
    HeartDefenceEQManager::OnCreate();
    sharkAttacSound = AudioAt(0);
    incorrectAudio = AudioAt(1);
    jumpSound = AudioAt(2);
    arteYeahSound = AudioAt(3);
    dinongYeahSound = AudioAt(4);
    OnReset.Add(this, &SharkPressEQManager::ResetQuestion);
}

// Serves both the set-up of the question and a new attempt after the last heart is lost.
void SharkPressEQManager::ResetQuestion() {
    timeSlider->value = timeSlider->maxValue;
    HeartSetting();
    arteAnim->Rebind();
    dinongAnim->Rebind();
}

void SharkPressEQManager::HeartSetting() {
    // Taken from the list itself, so that the count and the hearts shown agree; LoseHeart uses the
    // count as an index.
    heartCount = static_cast<int>(heart.size());
    for (const Ref<Object>& each : heart) each->SetActive(true);
}

void SharkPressEQManager::CharacterAnimStart() {
    arteAnim->SetBool("Start", true);
    dinongAnim->SetBool("Start", true);
}

void SharkPressEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    // PlayBeginAnimation lowers isAnimEnd, so one raising of the flag starts one attempt. After a
    // win, clear shuts this path, and Win starts the routine itself.
    if (!clear && isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
    if (DrainTimeBar()) Win();
}

Routine SharkPressEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    // Despite its name, firstStart is true from the second pass on, so the opening is shown once
    // and a new attempt goes straight to the countdown.
    if (!firstStart) {
        sharkOpening->Get<Animator>().SetBool("Start", true);
        co_await Seconds(openingSeconds);
        sharkOpening->SetActive(false);
    }
    // Started before firstStart is raised, because the countdown chooses its first wait by that
    // flag.
    StartRoutine(TimeCountCoroutine());
    firstStart = true;
}

Routine SharkPressEQManager::TimeCountCoroutine() {
    damageWall->SetEnabled(true);
    // Win sets instepCount to 0 and starts this routine again, which leads here instead of to
    // another attempt. Hearts are left at that point, since Damage stops the clock with the last
    // one.
    if (instepCount == 0 && heartCount != 0) {
        damageWall->SetEnabled(false);
        co_await Seconds(clearAnimSeconds);
        clearAnim->SetActive(true);
        co_await Seconds(exitSeconds);
        openingAndExitGO->SetActive(true);
        openingAndExitAnimator->SetBool("isEnd", true);
        co_await Seconds(scoreSeconds);
        eqHandler->SetScore();
        co_return;
    }
    co_await Seconds(firstStart ? laterStartSeconds : firstStartSeconds);
    CharacterAnimStart();
    co_await Seconds(charactersSeconds);
    sharkGenerator->genStart = true;
    sharkGenerator->StartGenShark();
    co_await Seconds(releaseSeconds);
    // The bar begins to drain last, releaseSeconds after the sharks were started.
    timeStart = true;
}

void SharkPressEQManager::Damage() {
    // Sharks can still reach the wall after the last heart is gone; they count for nothing until
    // HeartSetting fills the hearts again.
    if (heartCount <= 0) return;
    arteAnim->SetTrigger("Hit");
    dinongAnim->SetTrigger("Hit");
    OnIncorrectAnswer();
    LoseHeart();
    if (heartCount > 0) return;
    timeStart = false;
    // Drops what is still pending from this attempt. It has to come before the restart below,
    // which it would stop as well.
    StopAllRoutines();
    // Keeps OnUpdate from beginning a new attempt until ResertSharkGame raises the flag.
    isAnimEnd = false;
    StartRoutine(ResertSharkGame(), "ResertSharkGame");
    // Only the attempt that wins is graded.
    eqHandler->incorrectAnswerCount = 0;
}

// Puts the sharks back at once but refills the bar and the hearts after the wait. The flag comes
// last, so that OnUpdate begins the next attempt with everything restored.
Routine SharkPressEQManager::ResertSharkGame() {
    sharkGenerator->ResetShark();
    arteAnim->SetBool("Clear", true);
    dinongAnim->SetBool("Clear", true);
    co_await Seconds(resetSeconds);
    ResetQuestion();
    isAnimEnd = true;
}

void SharkPressEQManager::Win() {
    timeStart = false;
    clear = true;
    damageWall->SetEnabled(false);
    arteAnim->SetBool("Clear", true);
    dinongAnim->SetBool("Clear", true);
    instepCount = 0;
    // Must stand before the three starts below, which belong to the ending and would be stopped
    // with the rest.
    StopAllRoutines();
    StartRoutine(ClearSoundCoroutine());
    StartRoutine(OnCorrectAnswer(0.1f));
    StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
}

Routine SharkPressEQManager::ClearSoundCoroutine() {
    co_await Seconds(clearSoundSeconds);
    bgmAudioSource->clip = changeBackgroundSoundClip;
    // The new clip plays through once instead of repeating.
    bgmAudioSource->loops = false;
    bgmAudioSource->Play();
    jumpSound->Play();
    co_await Seconds(yeahSeconds);
    arteYeahSound->Play();
    dinongYeahSound->Play();
}

void SharkPressEQGenerator::Describe(Type<SharkPressEQGenerator>& type) {
    type.Field("sManager", &SharkPressEQGenerator::sManager);
    type.Field("genPos", &SharkPressEQGenerator::genPos);
    type.Field("sharkBody", &SharkPressEQGenerator::sharkBody);
    type.Field("sharkTail", &SharkPressEQGenerator::sharkTail);
    type.Field("aZElemet", &SharkPressEQGenerator::aZElemet);
    type.Field("bZElemet", &SharkPressEQGenerator::bZElemet);
    type.Field("cZElemet", &SharkPressEQGenerator::cZElemet);
}

// The level chooses both the group of sharks and the upper bound of their speed. SharkSetting and
// ResetShark walk the group chosen here, so this has to come before them. A level other than these
// three changes nothing.
void SharkPressEQGenerator::SharkSpeedSetting() {
    const std::string& level = sManager->userLevel;
    if (level == "A") {
        ranShark = 3;
        seleteElemet = aZElemet;
    } else if (level == "B") {
        ranShark = 4;
        seleteElemet = bZElemet;
    } else if (level == "C") {
        ranShark = 5;
        seleteElemet = cZElemet;
    }
}

// Draws one of two whole speeds: level "B", with ranShark 4, gives 3 or 4.
float SharkPressEQGenerator::ApproachSpeed() { return static_cast<float>(Dice().Int(ranShark - 1, ranShark)); }

void SharkPressEQGenerator::SharkReSetting(SharkPressEQObject& shark) {
    // One draw serves both lists, so a body gets its own tail. The lists must be in the same order
    // and hold at least three sprites.
    const int look = Dice().Int(0, 2);
    shark.body->sprite = sharkBody.at(look);
    shark.tail->sprite = sharkTail.at(look);
    shark.firstSpeed = ApproachSpeed();
}

void SharkPressEQGenerator::SharkSetting() {
    for (const Ref<SharkPressEQObject>& shark : seleteElemet) {
        SharkReSetting(*shark);
        shark->moveBool = true;
        // Set outright rather than multiplied, so a mirroring left over from Flip does not carry
        // into this release.
        shark->Owner().localScale = {SharkPressEQObject::releaseScale, SharkPressEQObject::releaseScale, 1};
    }
}

void SharkPressEQGenerator::ResetShark() {
    for (const Ref<SharkPressEQObject>& shark : seleteElemet) {
        shark->settingNum = 0;
        shark->touch = false;
        SharkReSetting(*shark);
        // The shark waits at its new place, since its OnUpdate does nothing until SharkSetting
        // sets moveBool again.
        shark->moveBool = false;
        shark->Owner().SetLocalPosition(Dice().Pick(genPos)->LocalPosition());
    }
}

void SharkPressEQObject::Describe(Type<SharkPressEQObject>& type) {
    type.Field("sManager", &SharkPressEQObject::sManager);
    type.Field("generator", &SharkPressEQObject::generator);
    type.Field("body", &SharkPressEQObject::body);
    type.Field("tail", &SharkPressEQObject::tail);
    type.Field("bubble", &SharkPressEQObject::bubble);
    type.Field("outSpeed", &SharkPressEQObject::outSpeed);
    type.Method("BubbleAnim", &SharkPressEQObject::BubbleAnim);
}

void SharkPressEQObject::OnUpdate() {
    if (!moveBool) return;
    // settingNum is the shark's course. At 0 it swims in along negative x at its own drawn speed,
    // at 1 it has been pressed and moves by outSpeed, and otherwise it has hit and swims on by
    // -outSpeed. With firstSpeed 3, a frame of 0.02 seconds moves it by -0.06.
    const float speed = settingNum == 0 ? -firstSpeed : settingNum == 1 ? outSpeed : -outSpeed;
    Owner().SetPosition(Owner().Position() + Vec3(speed * DeltaTime(), 0, 0));
}

void SharkPressEQObject::OnPress() {
    // One press counts for each approach. A shark that has already hit is marked too, so pressing
    // it does not turn it round.
    if (touch) return;
    touch = true;
    settingNum = 1;
    sManager->sharkAttacSound->Play();
    Flip();
}

// Multiplies the present x scale, so with a flipX of -1 one call mirrors the shark and the next
// undoes it. A press and wall 2 make such a pair.
void SharkPressEQObject::Flip() {
    Owner().localScale = {Owner().localScale.x * static_cast<float>(flipX), releaseScale, 1};
    scaleControll = Owner().localScale;
}

void SharkPressEQWallCollider::Describe(Type<SharkPressEQWallCollider>& type) {
    type.Field("sManager", &SharkPressEQWallCollider::sManager);
    type.Field("wallNum", &SharkPressEQWallCollider::wallNum);
}

void SharkPressEQWallCollider::OnTriggerEnter(Collider& other) {
    // A collider must carry this tag and lead to a shark; others pass the wall without effect.
    if (other.Owner().tag != "False") return;
    auto* shark = other.Find<SharkPressEQObject>();
    if (!shark) return;
    switch (wallNum) {
        case 0:
            shark->touch = true;
            shark->settingNum = 2;
            // Comes after the shark's state is set: on the last heart it leads to ResetShark,
            // whose values must be the ones that remain.
            sManager->Damage();
            break;
        // A shark that has hit and swum on ends here and starts a fresh approach from comebackX.
        // It was not mirrored on the way, so there is no Flip.
        case 1: {
            shark->touch = false;
            shark->settingNum = 0;
            shark->generator->SharkReSetting(*shark);
            // Both positions are local, so the shark takes over the wall's own y and z and only
            // its x is fixed.
            const Vec3 wall = Owner().LocalPosition();
            shark->Owner().SetLocalPosition(Vec3(comebackX, wall.y, wall.z));
            break;
        }
        // A shark that was pressed arrives here. It turns round on the spot with a new look and
        // speed, and Flip undoes the mirroring from the press.
        case 2:
            shark->touch = false;
            shark->generator->SharkReSetting(*shark);
            shark->settingNum = 0;
            shark->Flip();
            break;
        default: break;
    }
}

void SharkPressEQCharacter::Describe(Type<SharkPressEQCharacter>& type) {
    type.Field("bubbleAnim", &SharkPressEQCharacter::bubbleAnim);
    type.Method("BubbleAnimStart", &SharkPressEQCharacter::BubbleAnimStart);
}

// The spider game.

void OopsSpiderEQManager::Describe(Type<OopsSpiderEQManager>& type) {
    type.Extends<HeartDefenceEQManager>();
    type.Field("opSpider", &OopsSpiderEQManager::opSpider);
    type.Field("oopsSpiderOpeningAnim", &OopsSpiderEQManager::oopsSpiderOpeningAnim);
    type.Field("oopsSpiderLoseAnim", &OopsSpiderEQManager::oopsSpiderLoseAnim);
    type.Field("oopsSpiderWinAnim", &OopsSpiderEQManager::oopsSpiderWinAnim);
    type.Field("oopsSpiderTutorial", &OopsSpiderEQManager::oopsSpiderTutorial);
    type.Field("oopsSpiderCharacterAnim", &OopsSpiderEQManager::oopsSpiderCharacterAnim);
    type.Field("oopsSpiderSpiderAnim", &OopsSpiderEQManager::oopsSpiderSpiderAnim);
    type.Field("oopsSpiderBackground", &OopsSpiderEQManager::oopsSpiderBackground);
    type.Field("hitCollider", &OopsSpiderEQManager::hitCollider);
    type.Field("timeCount", &OopsSpiderEQManager::timeCount);
}

void OopsSpiderEQManager::OnCreate() {
    HeartDefenceEQManager::OnCreate();
    // The bar is measured by timeCount: a count of 30 drained at a questionTimeSpeed of 2 lasts 15
    // seconds.
    timeSlider->maxValue = timeSlider->value = timeCount;
    // randomLength is the number of kinds of throw the spider may draw from, and it also selects
    // the pause between shots.
    if (userLevel == "A") opSpider->randomLength = 1;
    if (userLevel == "B") opSpider->randomLength = 2;
    if (userLevel == "C") opSpider->randomLength = 3;
    hitCharacterSound = AudioAt(0);
    getCharacterSound = AudioAt(1);
    makeWebSound = AudioAt(2);
    shotWebSound = AudioAt(3);
    buttonClickSound = AudioAt(4);
    characterShouting = AudioAt(5);
    wowArteSound = AudioAt(6);
    wowDinongSound = AudioAt(7);
}

void OopsSpiderEQManager::OnUpdate() {
    WeekendQManager::OnUpdate();
    if (isAnimEnd) StartRoutine(PlayBeginAnimation(), "PlayBeginAnimation");
    if (!DrainTimeBar()) return;
    // Webs still in the air can no longer take a heart once the time has been survived.
    hitCollider->SetEnabled(false);
    timeStart = false;
    // Stops the older routines before the winning scene is started, which would otherwise be
    // stopped too.
    StopAllRoutines();
    StartRoutine(WinEndingCoroutine(), "WinEndingCoroutine");
}

Routine OopsSpiderEQManager::PlayBeginAnimation() {
    isAnimEnd = false;
    // Later raisings of isAnimEnd are lowered and nothing more, so the clock and the shooting are
    // started once.
    if (firstStart) co_return;
    firstStart = true;
    oopsSpiderOpeningAnim->Get<Animator>().SetBool("Start", true);
    co_await Seconds(shoutSeconds);
    characterShouting->Play();
    co_await Seconds(tutorialSeconds);
    oopsSpiderTutorial->SetActive(true);
    co_await Seconds(shotSoundSeconds);
    shotWebSound->Play();
    co_await Seconds(clickSoundSeconds);
    buttonClickSound->Play();
    co_await Seconds(introEndSeconds);
    oopsSpiderOpeningAnim->SetActive(false);
    oopsSpiderTutorial->SetActive(false);
    timeStart = true;
    opSpider->StartShooting();
}

void OopsSpiderEQManager::Damage() {
    // Webs thrown before the end may still hit; without this they would ask LoseHeart for a heart
    // that is not there.
    if (die) return;
    LoseHeart();
    // The grade counts lost hearts, including the one that ends the game.
    ++eqHandler->incorrectAnswerCount;
    oopsSpiderCharacterAnim->SetTrigger("Hit");
    if (heartCount > 0) {
        hitCharacterSound->Play();
        return;
    }
    getCharacterSound->Play();
    // With the clock stopped, the bar cannot run out during the losing scene and start the winning
    // one on top of it.
    timeStart = false;
    die = true;
    oopsSpiderBackground->SetBool("Die", true);
    opSpider->StopShooting();
    StartRoutine(LoseEndingCoroutine(), "LoseEndingCoroutine");
}

// Shows the point first, then the scene, and keeps the scene up for endAnimSeconds after the
// closing animation has begun. The score comes last.
Routine OopsSpiderEQManager::WinEndingCoroutine() {
    opSpider->StopShooting();
    eqHandler->PlayPointAnim();
    co_await Seconds(winAnimSeconds);
    oopsSpiderWinAnim->SetActive(true);
    co_await Seconds(wowSeconds);
    wowArteSound->Play();
    wowDinongSound->Play();
    co_await Seconds(winExitSeconds);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(endAnimSeconds);
    oopsSpiderWinAnim->SetActive(false);
    co_await Seconds(scoreSeconds);
    eqHandler->SetScore();
}

// A lost game is not repeated but scored like a won one, by the hearts that Damage has counted.
// The point waits until the capture has played for loseGetSeconds.
Routine OopsSpiderEQManager::LoseEndingCoroutine() {
    oopsSpiderSpiderAnim->SetBool("Get", true);
    oopsSpiderCharacterAnim->SetBool("Die", true);
    co_await Seconds(loseGetSeconds);
    eqHandler->PlayPointAnim();
    co_await Seconds(loseAnimSeconds);
    oopsSpiderLoseAnim->SetActive(true);
    co_await Seconds(loseShoutSeconds);
    characterShouting->Play();
    co_await Seconds(loseExitSeconds);
    openingAndExitGO->SetActive(true);
    openingAndExitAnimator->SetBool("isEnd", true);
    co_await Seconds(endAnimSeconds);
    oopsSpiderLoseAnim->SetActive(false);
    co_await Seconds(scoreSeconds);
    eqHandler->SetScore();
}

void OopsSpiderEQSpider::Describe(Type<OopsSpiderEQSpider>& type) {
    type.Field("osManager", &OopsSpiderEQSpider::osManager);
    type.Field("spiderWebPrefab", &OopsSpiderEQSpider::spiderWebPrefab);
    type.Field("spiderWebPos", &OopsSpiderEQSpider::spiderWebPos);
    type.Field("randomLength", &OopsSpiderEQSpider::randomLength);
    type.Method("SpiderWebRandomShot", &OopsSpiderEQSpider::SpiderWebRandomShot);
    type.Method("MakeWebSound", &OopsSpiderEQSpider::MakeWebSound);
}

void OopsSpiderEQSpider::OnStart() {
    spiderAnim = Get<Animator>();
    // power and vecX belong together by kind of throw, while shotTime goes by randomLength. They
    // are filled here, so this must have run before the first shot.
    power = {700, 550, 450};
    vecX = {-0.38f, -0.6f, -1};
    shotTime = {3.5f, 2.5f, 2};
}

// Has no end of its own and runs until it is stopped. It only sets the trigger; the web is made by
// SpiderWebRandomShot, which Describe registers by name.
Routine OopsSpiderEQSpider::SpiderWebShotStartCoroutine() {
    for (;;) {
        // randomLength starts at 1, hence the step down: 1 waits 3.5 seconds between shots and 3
        // waits 2. A value of 0 would make at() throw.
        co_await Seconds(shotTime.at(randomLength - 1));
        spiderAnim->SetTrigger("Shot");
    }
}

void OopsSpiderEQSpider::SpiderWebRandomShot() {
    osManager->shotWebSound->Play();
    // With randomLength 2 the draw is 0 or 1, so an easier level keeps to the first, steeper
    // throws.
    const auto kind = static_cast<std::size_t>(Dice().Int(0, randomLength - 1));
    Object& web = Instantiate(*spiderWebPrefab, spiderWebPos.Get());
    web.SetPosition(spiderWebPos->Position());
    web.SetActive(true);
    // Power scales both parts of the push: kind 1 gives {-0.6, 1} times 550, which is {-330, 550}.
    // Later kinds are weaker upwards but flatter.
    web.Get<OopsSpiderEQSpiderWeb>().webRig->AddForce(Vec2(vecX.at(kind), 1) * static_cast<float>(power.at(kind)));
}

void OopsSpiderEQSpiderWeb::Describe(Type<OopsSpiderEQSpiderWeb>& type) {
    type.Field("webRig", &OopsSpiderEQSpiderWeb::webRig);
}

void OopsSpiderEQSpiderWeb::OnStart() {
    // Webs are made during play, so they look the manager up by name; its object has to keep
    // exactly this one.
    oSManager = FindObjectNamed("OopsSpiderEQManager")->Get<OopsSpiderEQManager>();
}

void OopsSpiderEQSpiderWeb::OnUpdate() {
    // Removes webs that were neither pressed nor hit anything, so they do not pile up below the
    // picture.
    if (Owner().Position().y < lostBelow) Owner().Destroy();
}

// A web pressed in time is gone before it can reach the characters, and costs no heart.
void OopsSpiderEQSpiderWeb::OnPress() {
    oSManager->buttonClickSound->Play();
    Owner().Destroy();
}

void OopsSpiderEQSpiderWeb::OnTriggerEnter(Collider& other) {
    if (other.Owner().name != "HitCollider") return;
    oSManager->Damage();
    // The web goes with its first hit, so it takes one heart at most.
    Owner().Destroy();
}

}  // namespace zendalo
