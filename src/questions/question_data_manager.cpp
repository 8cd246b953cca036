/*
 * Turns the child's play into stored results. Asking a question sets the start time and decides
 * whether touches are traced; physics steps then collect samples while the pointer is held.
 * UpdateQuestionData must come after the answer time or the game's grade is set: it stores a story
 * step or a game's grade, saves the record, and clears the shared counters for the next question.
 */
#include "questions/question_data_manager.h"

#include "data/contents_data_manager.h"
#include "data/daily_question_log.h"
#include "data/development_report_writer.h"
#include "data/drag_data_uploader.h"
#include "device/device.h"
#include "questions/question_handler.h"
#include "questions/question_manager.h"
#include "runtime/guard.h"
#include "runtime/input.h"
#include "sessions/contents_controller.h"

namespace zendalo {
namespace {

// The floor for a step's duration in seconds, which keeps the division in CalculatePoint away from
// zero and negative values.
constexpr float shortestDuration = 1.f / 60;

// Compared with the whole name of the manager's object, so a name with any extra character gets no
// trace.
constexpr std::array possibleQuestionManagers{
    "DragAndDropQManager",  "LinePatternQManager",        "ConnectLinesQManager", "DrawingQManager",
    "AssistRacingQManager", "DiverseDragAndDropQManager", "SlidePuzzleQManager",
};

// A step solved more than once counts once, with its latest point and not its best. Points of 7
// for step 0, 5 for step 1 and then 11 for step 0 give 11 + 5 = 16.
float SumOfLatestPoints(const std::vector<UserDerivedQuestionData>& steps) {
    std::map<int, float> latest;
    for (const UserDerivedQuestionData& step : steps) latest[step.index] = step.point;
    float sum = 0;
    for (const auto& [index, point] : latest) sum += point;
    return sum;
}

}  // namespace

// Speed and accuracy add up: one wrong answer in 4 seconds gives 2 / 4 + 10 / 2 = 5.5. The error
// part is at most 10, while the speed part reaches about 120 at the shortest duration.
float QuestionDataManager::CalculatePoint(int incorrectAnswerCount, float duration) {
    return 2 / std::max(duration, shortestDuration) + 10 / static_cast<float>(incorrectAnswerCount + 1);
}

void QuestionDataManager::Reset() {
    dragDataIndex = weekendPoint = incorrectAnswerCount = 0;
    derivedQStartTime = derivedQAnswerTime = 0;
    // Capture stays off until CheckDragDataEnvironment runs for the next question, which also sets
    // questionManagerCategory again.
    hasToBeDragDataStacked = false;
    dragDataList.clear();
}

void QuestionDataManager::UpdateQuestionData() {
    const ContentsController& session = *ContentsController::Instance;
    UserData& record = ContentsDataManager::Record();
    UserContentsData& chapter = record.GetUserContentsData(session.eduSessionInfo.chapterIndex);
    const bool isStory = IsStory(chapter.Kind());
    UserQuestionData& question = chapter.GetUserQuestionData(session.questionIndex, UtcNowText());
    // A story question sums the points of its steps; any other kind takes the grade the game left
    // in weekendPoint.
    if (isStory) RecordStep(question, record.level);
    else question.totalPoint = static_cast<float>(weekendPoint);
    ContentsDataManager::UpdateUserData(record, false, true);
    // Must come last, since RecordStep reads the error count, the times and the trace that this
    // clears.
    Reset();
}

void QuestionDataManager::RecordStep(UserQuestionData& question, const std::string& level) {
    const ContentsController& session = *ContentsController::Instance;
    const EduSessionInfo& info = session.eduSessionInfo;
    const std::string& mainCategory = session.questionCategory.at(0);
    // If the answer time was not set it is still 0, the difference is negative, and the floor
    // applies.
    const float duration = std::max(static_cast<float>(derivedQAnswerTime - derivedQStartTime), shortestDuration);
    const UserDerivedQuestionData step{
        session.derivedIndex,
        level,
        session.questionCategory,
        UtcNowText(),
        incorrectAnswerCount,
        duration,
        CalculatePoint(incorrectAnswerCount, duration),
    };
    question.userDerivedQuestionData.push_back(step);
    question.SetCategory(session.questionCategory);
    // Summed after the push, so the new attempt replaces an earlier point of the same step.
    question.totalPoint = SumOfLatestPoints(question.userDerivedQuestionData);

    UserDerivedQuestionDataByDateHolder::AddDerivedQuestionData(info.contentIndex, info.chapterIndex,
                                                                session.questionIndex, step);
    if (hasToBeDragDataStacked) {
        // A trace that cannot be written must not cost the child the result.
        Guard(this, [&] {
            DragDataUploader::SaveDragData(info.contentIndex, session.questionIndex, step.index,
                                           questionManagerCategory, dragDataList);
        });
    }
    // Creative steps are stored above but add nothing to the development report. Any other main
    // category needs an entry in the pairs, as at() throws without one.
    if (mainCategory != NameOf(QuestionCategory::Creative)) {
        DevelopmentReportWriter::instance->UpdateReportDataPoints(
            session.questionIndex, step.index, Constants::oldAndNewQCategoryPairs.at(mainCategory), step.point);
    }
}

void QuestionDataManager::CheckDragDataEnvironment() {
    questionManagerCategory = QuestionHandler::Instance->questionManager->Owner().name;
    hasToBeDragDataStacked = std::ranges::count(possibleQuestionManagers, questionManagerCategory) > 0;
    // This runs each time the question is asked, so samples still held at that moment belong to
    // earlier tries.
    for (DragData& earlierTry : dragDataList) earlierTry.isOnCorrectAnswer = false;
}

void QuestionDataManager::SetDragDataCategory(int strokeIndex, int category) {
    for (DragData& sample : dragDataList) {
        if (sample.index == strokeIndex) sample.category = category;
    }
}

// Samples follow the physics rate, not the frame rate, and those of one stroke share
// dragDataIndex.
void QuestionDataManager::OnPhysicsStep() {
    const PointerState& pointer = Pointer();
    if (!hasToBeDragDataStacked || !pointer.isHeld) return;
    dragDataList.push_back({
        .index = dragDataIndex,
        .creationDateTime = UtcNow().Format(Constants::longDateWithMillisecondsStringFormat),
        .posX = pointer.position.x,
        .posY = pointer.position.y,
        .touchPressure = pointer.pressure,
    });
}

void QuestionDataManager::OnUpdate() {
    // The release ends the stroke: samples of the first carry 0, those of the next carry 1.
    if (hasToBeDragDataStacked && Pointer().isUp) ++dragDataIndex;
}

}  // namespace zendalo
