#pragma once

#include <atomic>
#include <functional>

#include "data/drag_data.h"
#include "device/device.h"

namespace zendalo {

/// The trace uploader's work. It is made on the main thread and then needs nothing of it.
class DragDataCourier {
public:
    static constexpr int mergedDays = 7;
    /// Appended to the name of a file that makes no sense, which takes it out of every later cycle.
    static constexpr auto setAsideSuffix = ".unreadable";

    /// Takes the folder, the service and the sender's description from the device.
    DragDataCourier();

    /// Merges the traces of each finished day into that day's upload file, then posts the upload files and removes
    /// those that were accepted. Returns what went wrong, and returns early once `isStopping` is set.
    std::vector<std::string> RunCycle(const std::atomic<bool>& isStopping);

private:
    const Clock& clock;
    const std::string folder;
    const HttpRequest post;
    const SerializedDragData blank;
    CurlHttp http;
    std::vector<std::string> problems;

    void Attempt(const std::function<void()>& work);
    void ProcessDragData(DateTime day);
    void UploadDragData(const std::string& path, const std::atomic<bool>& isStopping);
    /// Adds a file's sample sets, or sets the file aside. Returns whether it added them.
    bool MergeFile(const std::string& path, bool isUploadFile, DragDataHolder& merged);
    std::vector<std::string> OldestFirst(const std::string& prefix) const;
};

}  // namespace zendalo
