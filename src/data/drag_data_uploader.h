#pragma once

#include "data/drag_data.h"

namespace zendalo {

/// The touch traces on the device: one small file for each answered step, named by its UTC time.
class DragDataUploader {
public:
    static std::string TraceFolder();

    static void SaveDragData(int contentIndex, int questionIndex, int derivedIndex,
                             const std::string& questionManagerCategory, std::vector<DragData> dragDataList);
};

}  // namespace zendalo
