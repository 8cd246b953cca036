#pragma once

#include "questions/question_manager.h"
#include "runtime/input.h"
#include "runtime/physics.h"

namespace zendalo {

enum class ClickOneQManagerMode {
    Default,  ///< One right tap solves the step.
    Count,    ///< Every right piece must be tapped as often as its count says.
};

/// A piece with a UI button. It only matters in count mode.
class ClickOneQObject final : public Component {
public:
    static void Describe(Type<ClickOneQObject>& type);

    int clickOneQObjectAnswerCount = 1;

    /// A piece that is used up becomes a wrong one.
    void SubtractAnswerCount();
    void DisableButtonComponent();

private:
    void OnCreate() override;
};

/// Tap the piece tagged "True".
class ClickOneQManager final : public QuestionManager {
public:
    static void Describe(Type<ClickOneQManager>& type);

    static inline Singleton<ClickOneQManager> Instance;

    ClickOneQManagerMode clickOneQManagerMode = ClickOneQManagerMode::Default;

    void OnQButonClicked(Object& qObject);
    void AddAnswerCount(int count) { answerCount += count; }
    void AddClickOneQObject(ClickOneQObject& piece) { clickOneQObjects.emplace_back(piece); }
    void DisableAllElementButton();

private:
    std::vector<Ref<ClickOneQObject>> clickOneQObjects;
    int answerCount = 0;  ///< The taps still needed.

    void OnCreate() override { Instance = this; }
};

/// A piece that is tapped through its collider, for shapes that a rectangle would not fit.
class ClickOneQColliderObject final : public Component, public PointerListener {
public:
    static void Describe(Type<ClickOneQColliderObject>& type) {
        type.Field("coQManager", &ClickOneQColliderObject::coQManager);
    }

    Ref<ClickOneQManager> coQManager;

private:
    void OnPress() override;
    void OnRelease() override;
};

}  // namespace zendalo
