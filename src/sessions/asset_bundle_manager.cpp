#include "sessions/asset_bundle_manager.h"

#include <fmt/core.h>

#include "base/files.h"
#include "device/background.h"
#include "frame/application_controller.h"
#include "frame/debug_logger.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {
namespace {

std::string RegistryKey(const std::string& name, int version) { return name + std::to_string(version); }

/// Runs work on the background thread, away from the frames, and comes back once its follow-up has reached the main
/// thread, with what the work threw, if anything.
Task<std::exception_ptr> AwayFromTheFrame(std::function<void()> work) {
    struct Outcome {
        bool isDone = false;
        std::exception_ptr error;
    };
    const auto outcome = std::make_shared<Outcome>();
    background::Queue(std::move(work), [outcome](std::exception_ptr error) { *outcome = {true, std::move(error)}; });
    co_await Until([outcome] { return outcome->isDone; });
    co_return outcome->error;
}

/// Logs a failure of the file layer or of a bundle, after `context`, and tells whether there was one.
bool Failed(const std::exception_ptr& error, std::string_view context) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::runtime_error& failure) {
        DebugLogger::Log(fmt::format("{}{}", context, failure.what()), DebugLogger::Color::Red);
    }
    return true;
}

}  // namespace

Task<bool> DownloadFile(std::string address, std::string path) {
    HttpResponse response = co_await Fetch({.url = std::move(address)});
    // Only a 200 with a body brings the file. Any other answer, a 204 or a 304 as much as an error, leaves nothing
    // that could later pass for it.
    if (response.status != 200 || response.body.empty()) {
        DebugLogger::Log(fmt::format("status {} {}", response.status, response.error), DebugLogger::Color::Red);
        co_return false;
    }
    // Writing a file of some megabytes to storage takes tens of milliseconds.
    const std::exception_ptr error =
        co_await AwayFromTheFrame([path, body = std::move(response.body)] { files::Write(path, body); });
    co_return !Failed(error, "");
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
    if (!IsAssetBundleExist(name)) co_return false;
    // Checking a bundle reads and checks every asset in it, tens of milliseconds for a lesson's. The bundle is the
    // background's alone until the work is done.
    const auto checked = std::make_shared<std::shared_ptr<Bundle>>();
    const std::exception_ptr error = co_await AwayFromTheFrame([checked, path = AssetBundleFilePath(name)] {
        auto bundle = std::make_shared<Bundle>(Bundle::File{path});
        bundle->Verify();
        *checked = std::move(bundle);
    });
    if (Failed(error, "Failed to load AssetBundle! ")) {
        files::Remove(AssetBundleFilePath(name));
        co_return false;
    }
    dictAssetBundleRefs[RegistryKey(name, version)] = {std::move(*checked), version, name};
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
