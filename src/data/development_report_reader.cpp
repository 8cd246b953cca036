/*
 * Fetches point statistics per lesson and level, caches them, and rates a child's point against
 * them. A download turns each level of the reply into a bucket that replaces the one with the same
 * key and is stored at once. A bucket holds the average, the sum of squares and the user count for
 * each category, which are the inputs of the z value; GetProbability then turns that value into a
 * share in whole percents.
 */
#include "data/development_report_reader.h"

#include <fmt/core.h>

#include <cmath>
#include <numbers>

#include "data/backup.h"
#include "data/stored_record.h"
#include "frame/firebase_manager.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

auto Find(std::vector<ReportDataBucket>& buckets, int contentIndex, const std::string& level) {
    return std::ranges::find_if(
        buckets, [&](const auto& bucket) { return bucket._index == contentIndex && bucket._level == level; });
}

// The sum becomes an average, so a sum of 42 over 6 users is kept as 7, while the squares stay a
// sum because the z value divides them itself. A count of zero gives an average of 0 instead of a
// division by zero.
ReportDataBucket BucketOf(int contentIndex, const Json& sums) {
    ReportDataBucket bucket{contentIndex, sums["level"].AsText()};
    for (const std::string& category : ReportCategories()) {
        const Json& of = sums[category];
        const int count = of["userCount"].AsInt();
        const float sum = detail::FiniteFloat(of["sumOfPoint"]);
        bucket.values.push_back(
            {category,
             {count > 0 ? sum / static_cast<float>(count) : 0, detail::FiniteFloat(of["sumOfPointSquare"]), count}});
    }
    return bucket;
}

/// A cell of the standard normal table to five decimals, in units of the last.
long TableCell(int row, int column) {
    // Row 19 and column 6 mean z = 1.96, for which the cell is 97500, or 0.97500.
    const double z = row / 10.0 + column / 100.0;
    return std::lround(100'000 * std::erfc(-z / std::numbers::sqrt2) / 2);
}

}  // namespace

ReportDataBucketList* DevelopmentReportReader::GetSorvantiReportDataBuckets() {
    if (!sorvantiReportDataBuckets) sorvantiReportDataBuckets = LoadRecord<ReportDataBucketList>(key);
    return sorvantiReportDataBuckets ? &*sorvantiReportDataBuckets : nullptr;
}

std::vector<ReportDataBucket>& DevelopmentReportReader::Buckets() {
    if (!GetSorvantiReportDataBuckets()) StoreRecord(key, sorvantiReportDataBuckets.emplace());
    return sorvantiReportDataBuckets->list;
}

const ReportDataBucket* DevelopmentReportReader::GetSorvantiReportDataBucket(int contentIndex,
                                                                             const std::string& level) {
    const auto found = Find(Buckets(), contentIndex, level);
    return found == Buckets().end() ? nullptr : &*found;
}

void DevelopmentReportReader::AddOrUpdateSorvantiReportDataBucket(int contentIndex, const std::string& level,
                                                                  ReportDataBucket dataBucket) {
    auto& buckets = Buckets();
    // The old bucket goes first, so a key has one bucket and lookups cannot find outdated sums.
    // The new one moves to the end of the list.
    if (const auto old = Find(buckets, contentIndex, level); old != buckets.end()) buckets.erase(old);
    buckets.push_back(std::move(dataBucket));
    StoreRecord(key, *sorvantiReportDataBuckets);
}

// The callback runs when the request fails or the reply is empty. An uninitialized database, a
// reply without data and damaged JSON end the routine without it.
Routine DevelopmentReportReader::DownloadSorvantiReportDataBucket(int contentIndex, std::function<void()> onFailed) {
    if (!FirebaseManager::IsDatabaseInitialized()) co_return;
    const std::string url = fmt::format("{}/contentindex/{}", Backup::ReportServiceUrl(), contentIndex);
    if (!co_await RestApiCallHelper::GetRequest(url) || RestApiCallHelper::GetResponse(url).empty())
        co_return onFailed();
    try {
        const Json reply = Json::Parse(RestApiCallHelper::GetResponse(url));
        if (reply["data"].IsNull()) co_return;
        for (const Json& sums : reply["data"].AsArray()) {
            const ReportDataBucket bucket = BucketOf(contentIndex, sums);
            AddOrUpdateSorvantiReportDataBucket(contentIndex, bucket._level, bucket);
        }
    } catch (const JsonError&) {
        co_return;  // The levels before the damaged one stay.
    }
}

float StandardNormalDistribution::GetStdNormalDistributionZVal(bool isUploaded, float averagePoint,
                                                               float sumOfPointSquare, int userCount,
                                                               float currentXValue) {
    if (userCount <= 0) return 0;
    float count = static_cast<float>(userCount), mean = averagePoint, squares = sumOfPointSquare;
    // Until the report is uploaded, the statistics lack its point, so it is added here. With one
    // user, average 2, squares 4 and a current value of 4, the mean becomes 3, the count 2 and the
    // squares 20; the variance is 20 / 2 - 9 = 1, and z is 1.
    if (!isUploaded) {
        mean = (count * mean + currentXValue) / (count + 1);
        count += 1;
        squares += currentXValue * currentXValue;
    }
    const float z = (currentXValue - mean) / std::sqrt(squares / count - mean * mean);
    // When all points are equal this is 0 / 0, and rounding can also push the variance below zero.
    // Both give NaN, which counts as average.
    return std::isnan(z) ? 0 : z;
}

float StandardNormalDistribution::GetProbability(float z) {
    constexpr float tableEnd = 4, negligible = 0.0001f;
    const float size = std::abs(z);
    // Also takes the infinite z that a zero variance gives for a point off the mean.
    if (size >= tableEnd) return z > 0 ? 1 : 0;
    if (std::isnan(z) || size < negligible) return 0.5f;
    // The column is read off the decimal form: 1.96 is a little less than that as a float.
    const std::string digits = fmt::format("{:.7g}", size);
    // In "1.96" the fourth character is the second decimal; "1.5" has none, so its column is 0.
    // Sizes below 0.0001 have returned already, since they would be printed with an exponent and
    // break this position.
    const int column = digits.size() > 3 ? digits[3] - '0' : 0;
    // The division drops the fraction of a percent: 97500 becomes 97, so z = 1.96 gives 0.97, and
    // -1.96 gives 0.03 by symmetry.
    const long percent = TableCell(static_cast<int>(size * 10), column) / 1000;
    return static_cast<float>(z > 0 ? percent : 100 - percent) / 100;
}

}  // namespace zendalo
