#pragma once

#include "base/record.h"
#include "frame/constants.h"

namespace zendalo {

/// The result of one step of a question.
struct UserDerivedQuestionData {
    int index = 0;
    std::string level;
    std::vector<std::string> categories;
    std::string clearDateTime;
    int incorrectAnswerCount = 0;
    float duration = 0;
    float point = 0;

    RECORD_FIELDS(index, level, categories, clearDateTime, incorrectAnswerCount, duration, point)
};

/// The results of one question of a chapter.
struct UserQuestionData {
    int index = 0;
    std::string clearDateTime;
    std::vector<std::string> categories;
    /// In a story, the sum of each step's latest point; in a game, the grade, 0 (best) to 2.
    float totalPoint = 0;
    /// Every recording, oldest first. A game has none.
    std::vector<UserDerivedQuestionData> userDerivedQuestionData;

    void SetCategory(std::vector<std::string> names) { categories = std::move(names); }

    RECORD_FIELDS(index, clearDateTime, categories, totalPoint, userDerivedQuestionData)
};

/// One chapter: an edu session with its state and results.
struct UserContentsData {
    static constexpr int notCached = -1;

    int assetBundleVersion = notCached;
    int index = 0;  ///< The content's number within its kind.
    std::string state;
    std::string category;
    std::string unlockDateTime;
    int questionLength = 0;
    int storyLength = 0;
    bool isReportSupportable = true;
    std::vector<std::string> clearDateTimes;
    std::vector<UserQuestionData> userQuestionData;

    /// These throw on a name that no state or kind has.
    ChapterButtonState State() const { return Constants::obsoleteChapterButtonStateEnumToString.at(state); }
    EduSessionType Kind() const { return Constants::obsoleteContentCategoryStringToEduSessionType.at(category); }
    bool IsClearOrBonus() const { return state == Constants::clearState || state == Constants::bonusState; }

    /// Appends a new record with that clear time when the question has none.
    UserQuestionData& GetUserQuestionData(int questionIndex, const std::string& clearDateTime);
    void SetUserQuestionData(const UserQuestionData& question);
    void MarkAsNotCached() { assetBundleVersion = notCached; }

    RECORD_FIELDS(assetBundleVersion, index, state, category, unlockDateTime, questionLength, storyLength,
                  isReportSupportable, clearDateTimes, userQuestionData)
};

/// The child's progress record. Chapter indexes are positions in `userContentsData`, counted from 1.
struct UserData {
    static constexpr int noOpenChapter = -1;
    static constexpr auto noLevel = "none";

    std::string name;
    std::string level = noLevel;
    std::string birthday;
    std::string firstLaunchDate;
    int weekdayContentsDataCount = 0;
    int weekendContentsDataCount = 0;
    int ruvoStoryEduSessionCount = 0;
    int lastOpenedChapterIndex = 0;
    std::vector<UserContentsData> userContentsData;
    std::string deviceModel, deviceName;
    float dpi = 0, screenWidth = 0, screenHeight = 0;

    /// An empty record that names this device.
    static UserData ForThisDevice();

    int ChapterCount() const { return static_cast<int>(userContentsData.size()); }
    bool HasChapter(int chapterIndex) const { return chapterIndex >= 1 && chapterIndex <= ChapterCount(); }
    /// Throws std::out_of_range for a position outside the list. Appending a chapter invalidates the reference.
    UserContentsData& GetUserContentsData(int chapterIndex);

    /// Appends a chapter. With `limitConsiderated` a kind that has run out gives way to the other one, and it throws
    /// std::out_of_range once both have.
    void AddUserContentsData(EduSessionType eduSessionType, ChapterButtonState state, DateTime unlockUtcDateTime,
                             bool limitConsiderated);
    UserContentsData NextZendaloStoryEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const;
    UserContentsData NextZendaloGameEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const;
    UserContentsData NextRuvoEduSession(ChapterButtonState state, DateTime unlockUtcDateTime) const;
    /// Throws std::out_of_range on a day that gives no content, and with fewer than two chapters.
    EduSessionType GetNextEduSessionType(DayOfWeek dayOfWeek);
    void RemoveObsoleteUnsupportedUserContentsDataIfExists();

    RECORD_FIELDS(name, level, birthday, firstLaunchDate, weekdayContentsDataCount, weekendContentsDataCount,
                  ruvoStoryEduSessionCount, lastOpenedChapterIndex, userContentsData, deviceModel, deviceName, dpi,
                  screenWidth, screenHeight)
};

}  // namespace zendalo
