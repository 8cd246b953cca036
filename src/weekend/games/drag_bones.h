#pragma once

#include "weekend/drag_to_target.h"

namespace zendalo {

/// Bones fall out of a skeleton, and a visitor asks the child to put them back. The last letter of a question's
/// name picks the visitor: "a", "h" or "t" for the first, second or third of `charAnims`; another keeps the last.
class DragBonesEQManager final : public DragToTargetEQManager {
public:
    static constexpr float speakSeconds = 1.5f, scatterSeconds = 3.5f, solvedSeconds = 1.67f;
    static constexpr float cheerDelay = 0.6f, rewardDelay = 0.2f, clearDelay = 0.3f;
    static constexpr std::string_view visitorLetters = "aht";

    static void Describe(Type<DragBonesEQManager>& type);

    DragBonesEQManager() : DragToTargetEQManager(solvedSeconds) {}

    /// One for each visitor, in the order of `visitorLetters`. Only the current visitor's object is shown.
    std::vector<Ref<AudioSource>> charAudios;
    std::vector<Ref<Animator>> charAnims;
    Ref<AudioSource> curCharAudio;
    Ref<Animator> curCharAnim;

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    Ref<AudioSource> rewardSound, dinongSound;

    void OnCreate() override;
    void ResetQuestion() override;
    Routine PlayBeginAnimation() override;
};

/// Its home is wherever it stands when it is shown. Once placed, its shadow goes.
class DragBonesEQObject final : public DragToTargetEQObject {
public:
    static void Describe(Type<DragBonesEQObject>& type);

    Ref<Object> shadow;

private:
    void OnEnable() override { Init(); }
    void CorrectAnswer() override;
};

}  // namespace zendalo
