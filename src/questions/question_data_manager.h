#pragma once

#include "data/drag_data.h"
#include "runtime/component.h"

namespace zendalo {

struct UserQuestionData;

/// The result recorder of one edu session. It times the current step, counts its wrong answers, captures the touch
/// trace of the drag questions, and writes the result when the step (or a game's question) is solved.
class QuestionDataManager final : public Component {
public:
    static inline Singleton<QuestionDataManager> Instance;

    int incorrectAnswerCount = 0;
    /// The number of the current stroke. A piece notes it when pressed, to give the stroke its outcome later.
    int dragDataIndex = 0;
    /// The grade of a game's question; the game sets it before UpdateQuestionData.
    int weekendPoint = 0;

    static float CalculatePoint(int incorrectAnswerCount, float duration);

    void Reset();
    void SetStartTime(double startTime) { derivedQStartTime = startTime; }
    void SetAnswerTime(double answerTime) { derivedQAnswerTime = answerTime; }
    void UpdateQuestionData();

    /// Turns capture on when the manager's object has the name of a traced type.
    void CheckDragDataEnvironment();
    /// `category` is one of DragData's outcomes. It is given to the stroke's samples captured so far; those that
    /// come after the call, while the finger is still down, stay unset.
    void SetDragDataCategory(int strokeIndex, int category);

private:
    double derivedQStartTime = 0, derivedQAnswerTime = 0;
    std::vector<DragData> dragDataList;
    bool hasToBeDragDataStacked = false;
    std::string questionManagerCategory;

    void OnEnable() override { Instance = this; }
    void OnPhysicsStep() override;
    void OnUpdate() override;
    void RecordStep(UserQuestionData& question, const std::string& level);
};

}  // namespace zendalo
