#include "sessions/asset_bundle_manager.h"

#include <fmt/core.h>

#include <optional>

#include "base/files.h"
#include "device/background.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

std::string RegistryKey(const std::string& name, int version) { return name + std::to_string(version); }

}  // namespace

Task<bool> DownloadFile(std::string address, std::string path) {
    HttpResponse response = co_await Fetch({.url = std::move(address)});
    if (!response.IsAnswered()) {
        DebugLogger::Log(fmt::format("status {} {}", response.status, response.error), DebugLogger::Color::Red);
        co_return false;
    }
    // Writing a file of some megabytes to storage takes tens of milliseconds, so it is done away from the frame.
    struct Written {
        bool isDone = false;
        std::exception_ptr error;
    };
    const auto written = std::make_shared<Written>();
    background::Queue([path, body = std::move(response.body)] { files::Write(path, body); },
                      [written](std::exception_ptr error) { *written = {true, std::move(error)}; });
    co_await Until([written] { return written->isDone; });
    try {
        if (written->error) std::rethrow_exception(written->error);
    } catch (const std::runtime_error& error) {
        DebugLogger::Log(error.what(), DebugLogger::Color::Red);
        co_return false;
    }
    co_return true;
}

std::string AssetBundleManager::GetAssetBundleKey(AssetBundleType assetBundleType, int contentIndex,
                                                  EduSessionType eduSessionType) {
    constexpr std::array kinds{"zendalostoryedu", "zendalogameedu", "ruvostoryedu"};
    const auto kind = static_cast<std::size_t>(eduSessionType);
    if (kind >= kinds.size()) throw std::invalid_argument("The eduSessionType value is not set properly.");
    switch (assetBundleType) {
        case AssetBundleType::Question:
            return fmt::format("{0}_{1}_{2:03}", ApplicationController::PlatformWord(), kinds[kind], contentIndex);
        case AssetBundleType::Gift:
            return fmt::format("{0}_{1}_gift_{2:03}", ApplicationController::PlatformWord(), kinds[kind], contentIndex);
    }
    throw std::invalid_argument("the value of assetBundleType is not set properly.");
}

std::string AssetBundleManager::AssetBundleFilePath(const std::string& name) {
    return DataFolder() + "/Contents/AssetBundle/" + name;
}

bool AssetBundleManager::IsAssetBundleExist(const std::string& name) {
    return files::Exists(AssetBundleFilePath(name));
}

std::shared_ptr<Bundle> AssetBundleManager::GetAssetBundle(const std::string& name, int version) {
    const auto found = dictAssetBundleRefs.find(RegistryKey(name, version));
    return found == dictAssetBundleRefs.end() ? nullptr : found->second.assetBundle;
}

void AssetBundleManager::Unload(const std::string& name, int version) {
    dictAssetBundleRefs.erase(RegistryKey(name, version));
}

Task<bool> AssetBundleManager::LoadFile(std::string name, int version) {
    // A part takes some milliseconds: 2 MB of pictures and sounds, or 128 kB of templates.
    constexpr std::size_t checkedInAFrame = 2 << 20;
    if (!IsAssetBundleExist(name)) co_return false;
    std::shared_ptr<Bundle> bundle;
    std::optional<std::string> problem;
    try {
        bundle = std::make_shared<Bundle>(Bundle::File{AssetBundleFilePath(name)});
    } catch (const std::runtime_error& error) {
        problem = error.what();
    }
    for (bool isLeft = !problem; isLeft;) {
        try {
            isLeft = bundle->VerifySome(checkedInAFrame);
        } catch (const std::runtime_error& error) {
            problem = error.what();
            break;
        }
        if (isLeft) co_await NextFrame();
    }
    if (problem) {
        DebugLogger::Log(fmt::format("Failed to load AssetBundle! {}", *problem), DebugLogger::Color::Red);
        files::Remove(AssetBundleFilePath(name));
        co_return false;
    }
    dictAssetBundleRefs[RegistryKey(name, version)] = {std::move(bundle), version, name};
    co_return true;
}

Routine AssetBundleManager::LoadFromCacheOrDownloadAssetBundle(std::string name, int version, Callback onFailed,
                                                               Callback onLoaded) {
    const std::string path = AssetBundleFilePath(name);
    const bool isCurrent = !contentInfo || !files::Exists(path) || !contentInfo->IsNewerThan(name, path);
    bool isLoaded = isCurrent && (GetAssetBundle(name, version) || co_await LoadFile(name, version));
    if (!isLoaded && contentInfo && contentInfo->url.contains(name)) {
        isLoaded = co_await DownloadFile(contentInfo->url.at(name), path) && co_await LoadFile(name, version);
    }
    if (const Callback& callback = isLoaded ? onLoaded : onFailed) callback();
}

Routine AssetBundleManager::RemoveAssetBundleCache(std::string name, int) {
    files::Remove(AssetBundleFilePath(name));
    co_await NextFrame();
}

}  // namespace zendalo
