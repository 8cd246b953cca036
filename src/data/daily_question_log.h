#pragma once

#include "data/user_data.h"
#include "runtime/static.h"

namespace zendalo {

/// One answered step, flat.
struct UserDerivedQuestionDatumByDate {
    int contentIndex = 0, chapterIndex = 0, questionIndex = 0, derivedIndex = 0;
    std::string level;
    std::string clearDateTime;
    int incorrectAnswerCount = 0;
    float duration = 0, point = 0;

    RECORD_FIELDS(contentIndex, chapterIndex, questionIndex, derivedIndex, level, clearDateTime, incorrectAnswerCount,
                  duration, point)
};

/// What is uploaded for a day.
struct UserDerivedQuestionDatumByDateList {
    std::vector<UserDerivedQuestionDatumByDate> list;

    RECORD_FIELDS(list)
};

struct UserDerivedQuestionDataByDate {
    std::string date;  ///< UTC.
    UserDerivedQuestionDatumByDateList dataList;

    RECORD_FIELDS(date, dataList)
};

struct UserDerivedQuestionDataByDateList {
    std::vector<UserDerivedQuestionDataByDate> list;

    RECORD_FIELDS(list)
};

/// The log of step results by day. It is a staging area: a day stays until it has been uploaded.
class UserDerivedQuestionDataByDateHolder {
public:
    static constexpr auto key = "user_derived_question_data_by_date_list";

    static UserDerivedQuestionDataByDateList& GetDataByDateList();
    static void UpdateDataByDateList(UserDerivedQuestionDataByDateList list);
    /// Null while today has no result.
    static UserDerivedQuestionDataByDate* GetUserDerivedQuestionDataByToday();

    static void AddDerivedQuestionData(int contentIndex, int chapterIndex, int questionIndex,
                                       const UserDerivedQuestionData& step);
    static void RemoveUserDerivedQuestionDataByDate(const std::string& date);
    static void RemoveUserDerivedQuestionDataByDateList();

private:
    static inline Static<std::optional<UserDerivedQuestionDataByDateList>> dataByDateList;
};

}  // namespace zendalo
