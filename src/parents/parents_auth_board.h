#pragma once

#include "frame/widgets.h"
#include "runtime/animator.h"

namespace zendalo {

class ParentsAuthCertificationButton;

/// The parental gate: a pop-up that names one of two buttons in words. Holding that one runs the gate's stage;
/// pressing the other, or letting go early, closes it.
class ParentsAuthBoard final : public Component {
public:
    static void Describe(Type<ParentsAuthBoard>& type);

    static constexpr auto parentsStage = "ParentsController", feedbackStage = "DirectMessage",
                          renewalStage = "RenewalEvent";
    static constexpr float progressBarFullWidth = 892;

    static inline Singleton<ParentsAuthBoard> instance;

    /// Opens the gate over home. Does nothing while one is shown.
    static void InitFor(std::string nextStage);
    /// The settings name a place for feedback in the current language.
    static bool CanSendFeedback();

    std::vector<Ref<ParentsAuthCertificationButton>> certButtons;
    Ref<Object> progressBar;
    Ref<Image> titleImage, statement;
    Asset<Sprite> korDirectMessageTitle, engDirectMessageTitle, khmDirectMessageTitle;
    Asset<Sprite> korForParentsTitle, engForParentsTitle, khmForParentsTitle;
    /// Each names the button of its own index.
    std::vector<Asset<Sprite>> korStatementSprites, engStatementSprites, khmStatementSprites;

    void InitProgressBar() { isProgressReady = true; }
    void StopProgressBar() { isProgressReady = false; }
    /// A hold is timed from now.
    void ResetStartTime();
    void BeginHold();
    /// Closes the gate without running its stage.
    void Exit();

private:
    static constexpr float timeLimit = 2;

    std::string nextStage;
    double startTime = 0;
    bool isProgressReady = false, isCertButtonPressed = false;

    void OnCreate() override { instance = this; }
    void OnStart() override;
    void OnUpdate() override;
    void MoveToNextStage();
};

class ParentsAuthCertificationButton final : public SpriteButton {
public:
    static void Describe(Type<ParentsAuthCertificationButton>& type);

    Ref<ParentsAuthBoard> parentsAuthBoard;
    bool isAnswer = false;

private:
    void OnPress() override;
    void OnRelease() override;
};

/// On the state in which the gate has come down and a hold counts.
class ParentsAuthBoardPopupAnimDetection final : public StateBehaviour {
    void OnStateEnter(Animator& animator) override { animator.Get<ParentsAuthBoard>().InitProgressBar(); }
    void OnStateExit(Animator& animator) override { animator.Get<ParentsAuthBoard>().StopProgressBar(); }
};

}  // namespace zendalo
