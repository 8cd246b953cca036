/*
 * Keeps the daily step log in a cache and in one stored record. The accessor fills the cache on
 * first use, additions and removals change it in place, and the whole list is then written back
 * under the same key. Callers may therefore edit through the returned references, but an edit
 * lasts only once it is stored.
 */
#include "data/daily_question_log.h"

#include "data/stored_record.h"

namespace zendalo {
namespace {

std::string Today() { return UtcNow().Format(Constants::shortDateStringFormat); }

}  // namespace

UserDerivedQuestionDataByDateList& UserDerivedQuestionDataByDateHolder::GetDataByDateList() {
    if (!dataByDateList) dataByDateList = LoadRecord<UserDerivedQuestionDataByDateList>(key);
    // With no record to load, an empty list is stored, so the dereference below is valid.
    if (!dataByDateList) UpdateDataByDateList({});
    return *dataByDateList;
}

void UserDerivedQuestionDataByDateHolder::UpdateDataByDateList(UserDerivedQuestionDataByDateList list) {
    dataByDateList = std::move(list);
    StoreRecord(key, *dataByDateList);
}

// Matches the text of the UTC date, so a new day begins at midnight UTC. The pointer leads into
// the vector and must not be kept once a day is added or removed.
UserDerivedQuestionDataByDate* UserDerivedQuestionDataByDateHolder::GetUserDerivedQuestionDataByToday() {
    auto& days = GetDataByDateList().list;
    const auto today = std::ranges::find(days, Today(), &UserDerivedQuestionDataByDate::date);
    return today == days.end() ? nullptr : &*today;
}

void UserDerivedQuestionDataByDateHolder::AddDerivedQuestionData(int contentIndex, int chapterIndex, int questionIndex,
                                                                 const UserDerivedQuestionData& step) {
    UserDerivedQuestionDataByDate* today = GetUserDerivedQuestionDataByToday();
    if (!today) today = &GetDataByDateList().list.emplace_back(Today());
    today->dataList.list.push_back({contentIndex, chapterIndex, questionIndex, step.index, step.level,
                                    step.clearDateTime, step.incorrectAnswerCount, step.duration, step.point});
    // The new step went into the cached list through the pointer, so storing the cache saves it.
    StoreRecord(key, GetDataByDateList());
}

void UserDerivedQuestionDataByDateHolder::RemoveUserDerivedQuestionDataByDate(const std::string& date) {
    auto& days = GetDataByDateList().list;
    if (const auto day = std::ranges::find(days, date, &UserDerivedQuestionDataByDate::date); day != days.end())
        days.erase(day);
    StoreRecord(key, GetDataByDateList());
}

void UserDerivedQuestionDataByDateHolder::RemoveUserDerivedQuestionDataByDateList() {
    dataByDateList.reset();
    Prefs().SetString(key, "");
}

}  // namespace zendalo
