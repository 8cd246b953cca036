#pragma once

#include "questions/question_manager.h"

namespace zendalo {

class ErasingQManager;

/// A cover that fades under a moving finger. Once erased it is tagged "True", and stays so.
class ErasingQObject final : public Component {
private:
    Ref<ErasingQManager> eqManager;

    void OnEnable() override;
    void OnUpdate() override;
};

/// Rub every cover away. Only a time-out can go wrong.
class ErasingQManager final : public QuestionManager {
public:
    static void Describe(Type<ErasingQManager>& type) { type.Extends<QuestionManager>(); }

    /// The covers of the step being played.
    std::vector<Ref<ErasingQObject>> eqObjects;
    /// The pointer has moved since the last frame.
    bool isDragging = false;

    void ConfirmAnswer();

private:
    void OnUpdate() override;
};

}  // namespace zendalo
