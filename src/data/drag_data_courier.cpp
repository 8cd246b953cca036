/*
 * Gathers the trace files of finished days into one upload file per day, posts the upload files
 * and removes those the service took. The files carry the state from one cycle to the next: a
 * trace goes only after the upload file with its samples is written, and an upload file only after
 * a reply of 200. Whatever a stopped or failed cycle leaves behind is therefore there for a later
 * one. Failures collect in `problems` until the cycle ends.
 */
#include "data/drag_data_courier.h"

#include <filesystem>

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/drag_data_uploader.h"
#include "frame/application_controller.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

// Trace names start with their date, so this prefix keeps the two kinds of file apart within one
// folder.
constexpr auto uploadPrefix = "Upload";
constexpr int stopCheckMilliseconds = 20;

/// A set that is there already is one whose file outlived its merge, as when the power failed in between.
void AddNewSets(const std::vector<DragDataSet>& sets, std::vector<DragDataSet>& merged) {
    for (const DragDataSet& set : sets) {
        const auto isSame = [&](const DragDataSet& other) {
            // Times are compared first, so the JSON is built only for sets made at the same
            // moment.
            return other.creationDateTime == set.creationDateTime && ToJson(other) == ToJson(set);
        };
        if (std::ranges::none_of(merged, isSame)) merged.push_back(set);
    }
}

/// Returns how many sets `source` holds.
std::size_t Merge(const DragDataHolder& source, DragDataHolder& merged) {
    // Only the levels are merged; the device description in `merged` stays as it is.
    std::size_t count = 0;
    for (const auto& [level, contents] : source._userLevels) {
        for (const auto& [contentIndex, questions] : contents) {
            for (const auto& [questionIndex, manager, steps] : questions) {
                for (const auto& [stepIndex, sets] : steps) {
                    auto& question = merged.GetDragDataByLevel(level)
                                         .GetContentDragData(contentIndex)
                                         .GetQuestionDragData(questionIndex, manager);
                    AddNewSets(sets, question.GetDerivedQuestionDragData(stepIndex).dragDataSets);
                    // Sets that were skipped as duplicates count too. A trace whose one set was
                    // merged earlier adds nothing but still yields 1, so it is removed as merged
                    // and not set aside as empty.
                    count += sets.size();
                }
            }
        }
    }
    return count;
}

}  // namespace

DragDataCourier::DragDataCourier()
    : clock(ThisDevice().clock),
      folder(DragDataUploader::TraceFolder()),
      post{"POST",
           ThisDevice().settings.traceHost + "/prod/dragdata",
           {{RestApiCallHelper::apiKeyKey, ThisDevice().settings.apiKey},
            {RestApiCallHelper::contentTypeKey, RestApiCallHelper::jsonContentType}}},
      blank{DragDataHolder::ForThisDevice(), ContentsDataManager::GetUserUniqueId(),
            ApplicationController::Platform()} {}

std::vector<std::string> DragDataCourier::RunCycle(const std::atomic<bool>& isStopping) {
    const DateTime now = clock.UtcNow();
    // Starts at 1 because today's traces may still be growing in number: on the 10th this covers
    // the 9th back to the 3rd. Each day has its own Attempt, so a failure in one does not hold up
    // the others.
    for (int days = 1; days <= mergedDays && !isStopping; ++days)
        Attempt([&] { ProcessDragData(now.PlusDays(-days)); });
    Attempt([&] {
        // No date limit applies here, so an upload file older than the merged days is still sent.
        for (const std::string& path : OldestFirst(uploadPrefix)) {
            if (!isStopping) Attempt([&] { UploadDragData(path, isStopping); });
        }
    });
    return std::exchange(problems, {});
}

void DragDataCourier::Attempt(const std::function<void()>& work) try { work(); } catch (const std::exception& error) {
    problems.emplace_back(error.what());
}

void DragDataCourier::ProcessDragData(DateTime day) {
    const std::string stamp = day.Format("yyyyMMdd"), uploadPath = folder + "/" + uploadPrefix + stamp + ".json";
    const std::vector<std::string> traces = OldestFirst(stamp);
    if (traces.empty()) return;

    SerializedDragData upload = blank;
    upload.date = day.Format(Constants::shortDateStringFormat);
    // Sets from an earlier merge come first, and the remaining traces join them. If the upload
    // file cannot be read, MergeFile renames it and the day starts again from the traces.
    if (files::Exists(uploadPath)) MergeFile(uploadPath, true, upload.data);
    std::vector<std::string> merged;
    for (const std::string& path : traces) {
        if (MergeFile(path, false, upload.data)) merged.push_back(path);
    }
    if (merged.empty()) return;
    // Upload files leave in the order in which they were made, and the day's file is still the one made first.
    const std::optional<DateTime> made =
        files::Exists(uploadPath) ? std::optional(files::CreationTime(uploadPath)) : std::nullopt;
    files::Write(uploadPath, ToJson(upload).Dump());
    if (made) files::SetModificationTime(uploadPath, *made);
    // Removal waits for the write: if that throws, the traces are still there to be merged again.
    for (const std::string& path : merged) files::Remove(path);
}

bool DragDataCourier::MergeFile(const std::string& path, bool isUploadFile, DragDataHolder& merged) {
    try {
        const Json json = Json::Parse(files::Read(path));
        // The whole file is converted before Merge starts, so one that fails to parse leaves
        // `merged` untouched.
        if (Merge(FromJson<DragDataHolder>(isUploadFile ? json["data"] : json), merged) > 0) return true;
        problems.push_back(path + " holds no samples");
    } catch (const std::runtime_error& error) {
        problems.push_back(path + ": " + error.what());
    }
    // The new name no longer ends in ".json", which is what OldestFirst looks for.
    std::filesystem::rename(path, path + setAsideSuffix);
    return false;
}

void DragDataCourier::UploadDragData(const std::string& path, const std::atomic<bool>& isStopping) {
    HttpRequest request = post;
    request.body = files::Read(path);
    const auto call = http.Send(std::move(request));
    while (!call->response && !isStopping) http.Wait(stopCheckMilliseconds);
    // Stopped before a reply came, so the file stays and is posted again in a later cycle.
    if (!call->response) return;
    const HttpResponse& reply = *call->response;
    // Other success codes, such as 204, also leave the file in place. A status of 0 means there is
    // no code to report, so the error text is used.
    if (reply.status == 200) files::Remove(path);
    else problems.push_back(path + " was not accepted: " + (reply.status ? std::to_string(reply.status) : reply.error));
}

std::vector<std::string> DragDataCourier::OldestFirst(const std::string& prefix) const {
    std::vector<std::pair<DateTime, std::string>> dated;
    for (const std::string& path : files::List(folder, ".json")) {
        if (files::NameOf(path).starts_with(prefix)) dated.emplace_back(files::CreationTime(path), path);
    }
    // Pairs sort by time first and by path second, which gives files of the same time a fixed
    // order.
    std::ranges::sort(dated);
    std::vector<std::string> paths;
    for (const auto& [time, path] : dated) paths.push_back(path);
    return paths;
}

}  // namespace zendalo
