#pragma once

#include "frame/constants.h"

namespace zendalo {

enum class ContentLoadFailType {
    NetworkMustBeSet,
    NetworkDisconnected,
    NotEnoughStorage,
    TaskFromServerFailed,
    AssetBundleDownloadFail,
    AppVersionUpdateRequired
};

/// Describes an edu session. The default value describes none.
struct EduSessionInfo {
    int chapterIndex = 0;  ///< The position in the child's record, from 1.
    int contentIndex = 0;  ///< The content's number within its kind.
    EduSessionType eduSessionType = EduSessionType::ZendaloStoryEduSession;
    int storyLength = 0;
    int questionLength = 0;
};

}  // namespace zendalo
