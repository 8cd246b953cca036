#include "data/drag_data_uploader.h"

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "device/device.h"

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

}  // namespace zendalo
