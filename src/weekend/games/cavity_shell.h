#pragma once

#include "runtime/controls.h"
#include "runtime/visuals.h"
#include "weekend/weekend_manager.h"

namespace zendalo {

class CavityShellEQObject;

/// A cavity greets the child and hides in one of a row of teeth. Pairs of teeth then swap places, and the child taps
/// the tooth that hides it. Each wrong tap counts.
///
/// A question's teeth are its first children, in their row's order. The cavity lives through all questions, so they
/// are played in order and kept once solved.
class CavityShellEQManager final : public WeekendQManager {
public:
    using ToothAction = void (*)(std::string);
    using BeginAnimAction = void (*)();

    static constexpr float greetSeconds = 1, goInSeconds = 1.67f, surpriseSeconds = 1, swapSeconds = 0.5f,
                           settleSeconds = 0.5f;

    static void Describe(Type<CavityShellEQManager>& type);

    Ref<Object> cavity;
    float posX = 11.5f;
    std::vector<Ref<CavityShellEQObject>> eqObjects;
    Ref<AudioSource> correctAudio, cavityGreetingAudio, cavityInAudio, cavityMovingAudio, cavityCorrectAudio;
    Ref<Animator> cavityAnim;
    /// The swaps of each question.
    std::array<int, 5> mixCounts{};
    Event<std::string> OnCavityIn, OnSurprisedEnd;
    Event<> OnBeginAnimEnd;

    void SetMixCountsByLevel();
    void SetCavityToElement(Object& element);
    void SetActiveToElement(bool active);
    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void ResetQuestion();
    Routine PlayBeginAnimation();
    Routine Swap(CavityShellEQObject& left, CavityShellEQObject& right, int distance);
};

/// A tooth. Its button starts not interactable.
class CavityShellEQObject final : public Component {
public:
    static constexpr float incorrectSeconds = 1;

    static void Describe(Type<CavityShellEQObject>& type);

    Ref<CavityShellEQManager> eqManager;
    Ref<Image> body;
    /// Shining, at rest and straining.
    std::vector<Asset<Sprite>> bodySprites;
    std::vector<Ref<Object>> armLs, armRs, faces, sweats;
    Ref<Object> exclamationMark;
    bool isAnswer = false;

    /// "correct", "default", "surprise", "moving" or "incorrect"; anything else leaves it bare.
    void SetState(std::string look);
    void Reset();
    void SetActive();
    void OnButtonClickedWrapper();

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine OnButtonClicked();
    void Show(int bodySprite, int pose, int face);
};

}  // namespace zendalo
