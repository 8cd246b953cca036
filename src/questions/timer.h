#pragma once

#include "runtime/visuals.h"

namespace zendalo {

class DerivedQuestion;

/// A step's time bar. It keeps the answer pieces hidden until the reading voice has ended, and stands still while
/// any voice of the question plays.
class Timer final : public Component {
public:
    static void Describe(Type<Timer>& type) { type.Field("barPieces", &Timer::barPieces); }

    /// They vanish from the last one down; the first stays.
    std::vector<Ref<Image>> barPieces;
    /// The time-out. The first Init adds the manager's wrong-answer outcome.
    Event<> OnIncorrectAnswer;

    void Init(float timeDuration, DerivedQuestion& step);
    /// The bar keeps its look.
    void Stop();

private:
    Ref<DerivedQuestion> derivedQuestion;
    int curBarPieceIndex = 0;
    float runningTime = 0, timeBlock = 0;
    bool isReady = false, isEndAudio = false, isDelegateSet = false;

    void OnUpdate() override;
    void OnDisable() override { Stop(); }
};

}  // namespace zendalo
