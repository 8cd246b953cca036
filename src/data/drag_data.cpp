/*
 * Walks and grows the sample tree one depth at a time, from level over content and question to
 * step, so that a chain of calls on a holder ends at the sets to extend. The returned references
 * point into vectors, so a later append to the same vector can invalidate them.
 */
#include "data/drag_data.h"

#include "data/stored_record.h"
#include "runtime/camera.h"

namespace zendalo {

DerivedQuestionDragData& QuestionDragData::GetDerivedQuestionDragData(int derivedIndex) {
    return FindOrAppend(derivedQuestionDragData, &DerivedQuestionDragData::_index, derivedIndex,
                        [&] { return DerivedQuestionDragData{derivedIndex}; });
}

// The category matters only for a question that is new here; a match by index keeps the category
// it already has.
QuestionDragData& ContentDragData::GetQuestionDragData(int questionIndex, const std::string& questionManagerCategory) {
    return FindOrAppend(questionDragData, &QuestionDragData::_index, questionIndex,
                        [&] { return QuestionDragData{questionIndex, questionManagerCategory}; });
}

ContentDragData& DragDataByLevel::GetContentDragData(int contentIndex) {
    return FindOrAppend(contentDragData, &ContentDragData::_index, contentIndex,
                        [&] { return ContentDragData{contentIndex}; });
}

DragDataHolder DragDataHolder::ForThisDevice() {
    const DeviceFacts& facts = ThisDevice().system.Facts();
    return {facts.model, facts.name, facts.dpi, ScreenSize().x, ScreenSize().y};
}

DragDataByLevel& DragDataHolder::GetDragDataByLevel(const std::string& userLevel) {
    return FindOrAppend(_userLevels, &DragDataByLevel::_level, userLevel, [&] { return DragDataByLevel{userLevel}; });
}

DragDataByDate& DragDataByDateList::GetDragDataByDate(const std::string& date, const DragDataHolder& emptyHolder) {
    return FindOrAppend(list, &DragDataByDate::date, date, [&] { return DragDataByDate{date, emptyHolder}; });
}

}  // namespace zendalo
