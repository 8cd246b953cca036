#pragma once

#include "runtime/component.h"

namespace zendalo {

/// The seven categories of a report, in their order.
const std::vector<std::string>& ReportCategories();

/// A category's average step point in one lesson.
struct ReportDataPoint {
    std::string category;
    float point = 0;

    RECORD_FIELDS(category, point)
};

/// One scored step.
struct DevelopmentReportDerivedData {
    int _questionIndex = 0, _derivedIndex = 0;
    float _point = 0;
    std::string creationDateTime;

    RECORD_FIELDS(_questionIndex, _derivedIndex, _point, creationDateTime)
};

struct DevelopmentReportDerivedDataList {
    std::string category;
    std::vector<DevelopmentReportDerivedData> list;

    RECORD_FIELDS(category, list)
};

/// One lesson report. Its key is the content index with the level. The field names are the service's JSON keys.
struct SorvantiReportData {
    int __contentIndex = 0, __chapterIndex = 0;
    std::string __level;
    std::string __birthday;
    std::string __creationDateTime;
    bool __isUploaded = false;
    bool __isLocked = false;
    std::vector<ReportDataPoint> _points;
    std::vector<DevelopmentReportDerivedDataList> developmentReportDerivedDataLists;

    /// A report with its seven empty category lists.
    static SorvantiReportData Begin(int contentIndex, int chapterIndex, std::string level, bool isLocked);

    RECORD_FIELDS(__contentIndex, __chapterIndex, __level, __birthday, __creationDateTime, __isUploaded, __isLocked,
                  _points, developmentReportDerivedDataLists)
};

struct SorvantiReportDataList {
    std::vector<SorvantiReportData> list;  ///< Oldest first.

    RECORD_FIELDS(list)
};

/// The body of one report's upload.
struct SerializedSorvantiReportData {
    std::vector<SorvantiReportData> data;
    std::string userId, appType, date;

    static SerializedSorvantiReportData Of(const SorvantiReportData& report);

    RECORD_FIELDS(data, userId, appType, date)
};

/// The stored reports. Pointers lead into the cache, and last until the list is next changed.
class DevelopmentReportHolder {
public:
    static constexpr auto key = "sorvanti_report_data_list";

    /// Null while no report is stored.
    static SorvantiReportDataList* GetSorvantiReportDataList();
    /// The first report with that key, or null.
    static SorvantiReportData* GetSorvantiReportData(int contentIndex, const std::string& level);
    static bool HasSorvantiReportData(int contentIndex, const std::string& level) {
        return GetSorvantiReportData(contentIndex, level);
    }

    static void AddSorvantiReportData(SorvantiReportData data);
    /// Replaces the report with the same key, or appends it.
    static void UpdateSorvantiReportData(SorvantiReportData data);
    static void UpdateSorvantiReportDataList(std::vector<SorvantiReportData> dataList, bool hasToBeMarkedAsUpdated);
    static void RemoveSorvantiReportDataList();

private:
    static inline Static<std::optional<SorvantiReportDataList>> sorvantiReportDataList;

    static void Store(bool hasToBeMarkedAsUpdated);
};

/// Once in an installation's life, marks every stored report to be uploaded again.
class ITSorvantiReportDataUploadVarResetter final : public Component {
public:
    static void ResetSorvantiReportDataUploadVars();

private:
    void OnStart() override;
};

/// Once in an installation's life, excludes the chapters that were cleared before reports existed.
class SorvantiReportSupportIdentifier final : public Component {
    void OnStart() override;
    static void CheckSorvantiReportSupport();
};

}  // namespace zendalo
