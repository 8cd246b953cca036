#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "data/drag_data.h"
#include "runtime/component.h"

namespace zendalo {

class DragDataCourier;

/// The touch traces on the device: one small file for each answered step, named by its UTC time. Once a minute a
/// thread of its own sends those of finished days to the trace service.
class DragDataUploader final : public Component {
public:
    static inline Singleton<DragDataUploader> Instance;

    static std::string TraceFolder();

    static void SaveDragData(int contentIndex, int questionIndex, int derivedIndex,
                             const std::string& questionManagerCategory, std::vector<DragData> dragDataList);
    /// Removes the trace files and the upload files. Waits for a running cycle to end.
    static void RemoveDragData();

    ~DragDataUploader() override { StopThread(); }

private:
    static constexpr std::chrono::seconds cyclePeriod{60};

    /// Held for the whole of a cycle.
    static inline std::mutex dragDataLock;

    std::thread worker;
    std::atomic<bool> isStopping = false;
    std::condition_variable stopSignal;
    std::mutex mailLock;                ///< Guards `problems` and the wait for `stopSignal`.
    std::vector<std::string> problems;  ///< For the main thread to log.

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { StopThread(); }
    void DragDataThread(DragDataCourier& courier);
    void StopThread();
};

}  // namespace zendalo
