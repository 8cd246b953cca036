/*
 * Writes the samples of a step to a file of their own and runs the thread that puts the courier
 * through its cycles. A cycle holds `dragDataLock`, which keeps RemoveDragData out, while problems
 * cross to the main thread under `mailLock`.
 */
#include "data/drag_data_uploader.h"

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/drag_data_courier.h"
#include "device/device.h"
#include "frame/debug_logger.h"

namespace zendalo {

std::string DragDataUploader::TraceFolder() { return DataFolder() + "/DragData"; }

void DragDataUploader::SaveDragData(int contentIndex, int questionIndex, int derivedIndex,
                                    const std::string& questionManagerCategory, std::vector<DragData> dragDataList) {
    DragDataHolder holder = DragDataHolder::ForThisDevice();
    holder.GetDragDataByLevel(ContentsDataManager::Record().level)
        .GetContentDragData(contentIndex)
        .GetQuestionDragData(questionIndex, questionManagerCategory)
        .GetDerivedQuestionDragData(derivedIndex)
        .dragDataSets.push_back({ThisDevice().system.Facts().appVersion, UtcNowText(), std::move(dragDataList)});
    files::Write(TraceFolder() + "/" + UtcNow().Format("yyyyMMddHHmmssFFF") + ".json", ToJson(holder).Dump());
}

void DragDataUploader::RemoveDragData() {
    const std::lock_guard lock(dragDataLock);
    for (const std::string& path : files::List(TraceFolder(), ".json")) files::Remove(path);
}

void DragDataUploader::OnCreate() {
    // A second instance destroys itself and the first stays registered.
    if (Instance) Destroy();
    else Instance = this;
}

void DragDataUploader::OnStart() {
    files::CreateFolder(TraceFolder());
    // The capture builds the courier on the calling thread, before the worker starts, as its
    // constructor needs.
    worker = std::thread([this, courier = std::make_unique<DragDataCourier>()] { DragDataThread(*courier); });
}

void DragDataUploader::OnUpdate() {
    const std::lock_guard lock(mailLock);
    for (const std::string& problem : std::exchange(problems, {})) DebugLogger::Log(problem, DebugLogger::Color::Red);
}

void DragDataUploader::DragDataThread(DragDataCourier& courier) {
    while (!isStopping) {
        std::unique_lock cycle(dragDataLock);
        const std::vector<std::string> found = courier.RunCycle(isStopping);
        // Released before the wait, or RemoveDragData could be blocked for another minute.
        cycle.unlock();

        std::unique_lock mail(mailLock);
        problems.insert(problems.end(), found.begin(), found.end());
        stopSignal.wait_for(mail, cyclePeriod, [this] { return isStopping.load(); });
    }
}

void DragDataUploader::StopThread() {
    // OnDestroy and the destructor both come here; the later call finds nothing to join.
    if (!worker.joinable()) return;
    {
        const std::lock_guard lock(mailLock);
        // Set under the lock that the wait uses. Otherwise the change could fall between the
        // worker's check and its sleep, the signal would be lost, and join could take up to 60
        // seconds.
        isStopping = true;
    }
    stopSignal.notify_one();
    worker.join();
}

}  // namespace zendalo
