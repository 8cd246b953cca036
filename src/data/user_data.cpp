/*
 * Builds the user record and appends chapters to it. Chapters of all kinds share one list and are
 * numbered from 1 by position, while each kind has a counter of its own that supplies the content
 * index. AddUserContentsData is where list and counter move together; the Next... methods only
 * build a chapter and change nothing.
 */
#include "data/user_data.h"

#include "data/contents_limits.h"
#include "data/stored_record.h"
#include "runtime/camera.h"

namespace zendalo {
namespace {

using enum EduSessionType;

UserContentsData NewChapter(EduSessionType kind, int contentIndex, ChapterButtonState state, DateTime unlock) {
    return {
        .index = contentIndex,
        .state = Constants::obsoleteChapterButtonStateStringToEnum.at(state),
        .category = Constants::eduSessionTypeToObsoleteContentCategoryString.at(kind),
        .unlockDateTime = unlock.Format(Constants::longDateStringFormat),
    };
}

}  // namespace

// `clearDateTime` is used only when the question is appended; one that is found keeps its own
// time.
UserQuestionData& UserContentsData::GetUserQuestionData(int questionIndex, const std::string& clearDateTime) {
    return FindOrAppend(userQuestionData, &UserQuestionData::index, questionIndex,
                        [&] { return UserQuestionData{questionIndex, clearDateTime}; });
}

void UserContentsData::SetUserQuestionData(const UserQuestionData& question) {
    // The empty time never lasts, because the whole entry is overwritten at once.
    GetUserQuestionData(question.index, {}) = question;
}

UserData UserData::ForThisDevice() {
    const DeviceFacts& facts = ThisDevice().system.Facts();
    return {.deviceModel = facts.model,
            .deviceName = facts.name,
            .dpi = facts.dpi,
            .screenWidth = ScreenSize().x,
            .screenHeight = ScreenSize().y};
}

// Chapter 1 sits at position 0. The reference points into the list, so do not hold it while
// chapters are added or removed.
UserContentsData& UserData::GetUserContentsData(int chapterIndex) {
    if (!HasChapter(chapterIndex)) throw std::out_of_range("there is no chapter " + std::to_string(chapterIndex));
    return userContentsData[chapterIndex - 1];
}

// With 5 stories counted, the result has index 6. The counter stays at 5, so asking again gives
// the same index.
UserContentsData UserData::NextZendaloStoryEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const {
    return NewChapter(ZendaloStoryEduSession, weekdayContentsDataCount + 1, state, unlockUtcDateTime);
}

UserContentsData UserData::NextZendaloGameEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const {
    return NewChapter(ZendaloGameEduSession, weekendContentsDataCount + 1, state, unlockUtcDateTime);
}

UserContentsData UserData::NextRuvoEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const {
    return NewChapter(RuvoStoryEduSession, ruvoStoryEduSessionCount + 1, state, unlockUtcDateTime);
}

void UserData::AddUserContentsData(EduSessionType kind, ChapterButtonState state, DateTime unlockUtcDateTime,
                                   bool limitConsiderated) {
    // Ruvo sessions are exempt from the limits. For the other two kinds, reaching both limits
    // throws before anything changes, and reaching just one turns the request into the other kind:
    // a game asked for when games are full is added as a story.
    if (limitConsiderated && kind != RuvoStoryEduSession) {
        if (ContentsDataCountObserver::IsZendaloStoryEduSessionLimitReached.Get() &&
            ContentsDataCountObserver::IsZendaloGameEduSessionLimitReached.Get()) {
            throw std::out_of_range("The total EduSession limit is already reached.");
        }
        if (kind == ZendaloGameEduSession &&
            weekendContentsDataCount >= ContentsLimitManager::ZendaloGameEduSessionLimit.Get()) {
            kind = ZendaloStoryEduSession;
        } else if (kind == ZendaloStoryEduSession &&
                   weekdayContentsDataCount >= ContentsLimitManager::ZendaloStoryEduSessionLimit.Get()) {
            kind = ZendaloGameEduSession;
        }
    }
    // `kind` may have been switched above, so the chapter and the counter both follow the final
    // kind. The chapter is built before its counter rises, since the index is the old count plus
    // one.
    switch (kind) {
        case ZendaloStoryEduSession:
            userContentsData.push_back(NextZendaloStoryEduSession(state, unlockUtcDateTime));
            ++weekdayContentsDataCount;
            break;
        case ZendaloGameEduSession:
            userContentsData.push_back(NextZendaloGameEduSession(state, unlockUtcDateTime));
            ++weekendContentsDataCount;
            break;
        case RuvoStoryEduSession:
            userContentsData.push_back(NextRuvoEduSession(state, unlockUtcDateTime));
            ++ruvoStoryEduSessionCount;
            break;
    }
    // Read after the append, so that the number is that of the new chapter. A chapter added in
    // another state leaves the last opened one as it was.
    if (state == ChapterButtonState::Open) lastOpenedChapterIndex = ChapterCount();
}

EduSessionType UserData::GetNextEduSessionType(DayOfWeek dayOfWeek) {
    // The day is only checked against the list; it has no influence on which kind is returned.
    if (std::ranges::count(Constants::contentsGivingDaysOfWeek, dayOfWeek) == 0) {
        throw std::out_of_range("The given dayOfWeek is not one of the contentsGivingDaysOfWeek.");
    }
    return GetUserContentsData(ChapterCount() - 1).Kind() == ZendaloStoryEduSession ? ZendaloGameEduSession
                                                                                    : ZendaloStoryEduSession;
}

void UserData::RemoveObsoleteUnsupportedUserContentsDataIfExists() {
    // At most the last chapter goes, so the numbers of the others hold. A last chapter that is not
    // locked stays even beyond the limit.
    if (ChapterCount() > Constants::obsoleteTotalSessionLimit && userContentsData.back().state == Constants::lockState)
        userContentsData.pop_back();
}

}  // namespace zendalo
