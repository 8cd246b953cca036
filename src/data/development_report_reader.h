#pragma once

#include "base/record.h"
#include "runtime/routine.h"
#include "runtime/static.h"

namespace zendalo {

/// How all the children who played a lesson did in one category.
struct ReportDataBucketValues {
    float _averagePoint = 0, _sumOfPointSquare = 0;
    int _userCount = 0;

    RECORD_FIELDS(_averagePoint, _sumOfPointSquare, _userCount)
};

struct ReportDataBucketValuesHolder {
    std::string category;
    ReportDataBucketValues reportDataBucketValues;

    RECORD_FIELDS(category, reportDataBucketValues)
};

/// The statistics of one lesson at one level.
struct ReportDataBucket {
    int _index = 0;
    std::string _level;
    std::vector<ReportDataBucketValuesHolder> values;  ///< In the order of the report categories.

    RECORD_FIELDS(_index, _level, values)
};

struct ReportDataBucketList {
    std::vector<ReportDataBucket> list;

    RECORD_FIELDS(list)
};

/// The stored population statistics. Pointers lead into the cache, and last until the list is next changed.
class DevelopmentReportReader {
public:
    static constexpr auto key = "sorvanti_report_data_buckets";

    /// Null while nothing is stored.
    static ReportDataBucketList* GetSorvantiReportDataBuckets();
    /// Null when there is no such bucket.
    static const ReportDataBucket* GetSorvantiReportDataBucket(int contentIndex, const std::string& level);
    static void AddOrUpdateSorvantiReportDataBucket(int contentIndex, const std::string& level,
                                                    ReportDataBucket dataBucket);

    /// Stores a lesson's statistics for every level. `onFailed` runs when the service does not answer; whether that
    /// is worth a notice depends on who is waiting.
    static Routine DownloadSorvantiReportDataBucket(int contentIndex, std::function<void()> onFailed);

private:
    static inline Static<std::optional<ReportDataBucketList>> sorvantiReportDataBuckets;

    static std::vector<ReportDataBucket>& Buckets();
};

/// Turns a child's point into a percentile.
struct StandardNormalDistribution {
    /// Statistics do not hold the point of a report that is not uploaded yet, so then it is folded in first.
    static float GetStdNormalDistributionZVal(bool isUploaded, float averagePoint, float sumOfPointSquare,
                                              int userCount, float currentXValue);
    /// From 0 to 1 in hundredths, cut towards one half.
    static float GetProbability(float z);
};

}  // namespace zendalo
