#pragma once

#include "runtime/bundle.h"
#include "sessions/content_files.h"

namespace zendalo {

enum class AssetBundleType { Question, Gift };

struct AssetBundleRef {
    std::shared_ptr<Bundle> assetBundle;
    int version = 0;
    std::string url;  ///< The bundle's name.
};

/// Fetches a file with a plain GET. It appears whole or not at all; returns false when the transfer or the write fails.
Task<bool> DownloadFile(std::string address, std::string path);

/// Names the lessons' bundles, keeps their files on the device, and knows which ones are loaded.
class AssetBundleManager {
public:
    using Callback = std::function<void()>;

    /// The version of every bundle and story folder that this release uses.
    static constexpr int assetBundleVersion = 33;

    /// The reply that any downloader received last. It dates and locates the bundles.
    static inline Static<std::optional<ContentInfo>> contentInfo;

    static std::string GetAssetBundleKey(AssetBundleType assetBundleType, int contentIndex,
                                         EduSessionType eduSessionType);
    static std::string AssetBundleFilePath(const std::string& name);
    static bool IsAssetBundleExist(const std::string& name);

    /// Null when it is not loaded.
    static std::shared_ptr<Bundle> GetAssetBundle(const std::string& name, int version);
    /// What was made from the bundle keeps the assets that it uses, until it is destroyed.
    static void Unload(const std::string& name, int version);

    /// Loads the stored file if it is current and sound, and downloads it otherwise. Calls exactly one handler.
    static Routine LoadFromCacheOrDownloadAssetBundle(std::string name, int version, Callback onFailed = {},
                                                      Callback onLoaded = {});
    /// Deletes the file. A loaded copy stays.
    static Routine RemoveAssetBundleCache(std::string name, int version);

private:
    static inline Static<std::map<std::string, AssetBundleRef>> dictAssetBundleRefs;

    /// Opens and checks a stored bundle on the background thread, so that no frame waits for it.
    static Task<bool> LoadFile(std::string name, int version);
};

}  // namespace zendalo
