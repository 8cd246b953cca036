/*
 * Fetches this device's progress record, reports and survey answers and decides whether together
 * they form a usable backup. Read waits for all three requests and then passes the replies through
 * UserDataIn and ReportsIn, which parse and validate them. A failed check throws a JsonError,
 * which Read turns into the inconclusive answer. A missing progress record is a conclusive answer
 * and is kept apart from a failed read.
 */
#include "data/backup.h"

#include "data/contents_data_manager.h"
#include "frame/firebase_manager.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

void Require(bool isSound) {
    if (!isSound) throw JsonError("the backup holds something that this version does not know");
}

bool IsLevel(const std::string& level) { return std::ranges::count(Constants::levels, level) > 0; }

std::optional<UserData> UserDataIn(const Json& node) {
    if (node.IsNull()) return std::nullopt;
    // A node that holds nothing but the upload time has no progress in it and counts as absent.
    // The same goes for an empty object, for which all_of is true.
    if (std::ranges::all_of(node.AsObject(),
                            [](const auto& child) { return child.first == Backup::updateDateTimeKey; }))
        return std::nullopt;
    auto record = FromJson<UserData>(node);
    // A record without chapters or with an unknown level is refused as a whole, and so is one with
    // a single chapter whose state or category the tables below lack.
    Require(record.ChapterCount() > 0 && (IsLevel(record.level) || record.level == UserData::noLevel));
    for (const UserContentsData& chapter : record.userContentsData) {
        Require(Constants::obsoleteChapterButtonStateEnumToString.contains(chapter.state) &&
                Constants::obsoleteContentCategoryStringToEduSessionType.contains(chapter.category));
    }
    return record;
}

std::optional<std::vector<SorvantiReportData>> ReportsIn(const Json& reply) {
    // A reply without "data" is an error, whereas "data": null means that there are no reports. An
    // empty list is accepted as a list.
    Require(std::ranges::any_of(reply.AsObject(), [](const auto& member) { return member.first == "data"; }));
    if (reply["data"].IsNull()) return std::nullopt;
    auto reports = FromJson<std::vector<SorvantiReportData>>(reply["data"]);
    for (const SorvantiReportData& report : reports) {
        for (const ReportDataPoint& point : report._points)
            Require(std::ranges::count(Constants::questionCategories, point.category) > 0);
    }
    return reports;
}

}  // namespace

DatabaseReference Backup::UserNode() { return FirebaseManager::DeviceNode("users"); }
DatabaseReference Backup::SurveyNode() {
    return FirebaseManager::DeviceNode(FirebaseManager::databaseReportSurveyDataRootNodeName);
}
std::string Backup::ReportServiceUrl() { return ThisDevice().settings.lessonReportHost + "/prod/lessonreportdata"; }
std::string Backup::DeviceReportsUrl() {
    return ReportServiceUrl() + "/userid/" + ContentsDataManager::GetUserUniqueId();
}

Task<std::optional<Backup>> Backup::Read() {
    // Both database reads are requested before the first wait, and all three results are collected
    // before any of them is judged.
    const DatabaseCall user = UserNode().GetValue(), survey = SurveyNode().GetValue();
    const bool areReportsRead = co_await RestApiCallHelper::GetRequest(DeviceReportsUrl());
    const bool isUserRead = co_await Succeeds(user);
    const bool isSurveyRead = co_await Succeeds(survey);
    if (!isUserRead) co_return std::nullopt;
    try {
        Backup backup{UserDataIn(user->value)};
        // This test comes before the one for the other parts. Without a progress record their
        // failure does not matter and an empty Backup is returned; with one, a failed report or
        // survey request makes the answer inconclusive.
        if (!backup.userData) co_return backup;
        if (!areReportsRead || !isSurveyRead) co_return std::nullopt;
        backup.reports = ReportsIn(Json::Parse(RestApiCallHelper::GetResponse(DeviceReportsUrl())));
        // A null survey leaves the field unset, which does not spoil the backup.
        if (!survey->value.IsNull()) backup.survey = FromJson<ReportSurveyData>(survey->value);
        co_return backup;
    } catch (const JsonError&) {
        co_return std::nullopt;
    }
}

}  // namespace zendalo
