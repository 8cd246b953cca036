#pragma once

#include "weekend/drag_to_target.h"

namespace zendalo {

/// An animal walks up to a figure of blocks, and laughs when the child has completed it.
class DragBlockEQManager final : public DragToTargetEQManager {
public:
    static constexpr float walkSeconds = 2.33f, laughSeconds = 1.5f;

    static void Describe(Type<DragBlockEQManager>& type);

    DragBlockEQManager() : DragToTargetEQManager(laughSeconds) {}

    Ref<Image> animal;
    std::vector<Asset<Sprite>> animals;
    /// Shown over the finished figure.
    Ref<Object> answerCover;

    Routine OnCorrectAnswer(float correctAnimSeconds) override;

private:
    Ref<AudioSource> footstepAudio, surpriseAudio, laughAudio;

    void OnCreate() override;
    void SetAnimal();
    Routine PlayBeginAnimation() override;
};

/// It stays where it was placed.
class DragBlockEQObject final : public DragToTargetEQObject {};

}  // namespace zendalo
