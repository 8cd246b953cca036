#pragma once

#include <functional>
#include <string>

#include "base/settings.h"

namespace zendalo {

struct DeviceFacts {
    std::string uniqueId;
    std::string model, name, operatingSystem;
    std::string languageCode;  ///< Two letters, such as "ko".
    std::string languageName;  ///< In English, such as "Korean"; empty when the system names no known language.
    std::string appVersion;
    float dpi = 0;
};

/// What the app asks of the operating system.
class System {
public:
    virtual ~System() = default;

    virtual const DeviceFacts& Facts() const = 0;
    /// There is a route to the services. Cheap enough to ask at every physics step.
    virtual bool IsOnline() = 0;
    virtual std::int64_t FreeMegabytes() const = 0;

    /// Opens a web page, a store page or a new mail.
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void SetScreenSleepAllowed(bool isAllowed) = 0;
    virtual void SetBadge(int number) = 0;
    virtual void CancelPendingNotifications() = 0;
};

class LinuxSystem final : public System {
public:
    LinuxSystem(const Settings& settings, float dpi, std::function<void(bool)> setSleepAllowed);

    const DeviceFacts& Facts() const override { return facts; }
    bool IsOnline() override;
    std::int64_t FreeMegabytes() const override;

    void OpenUrl(const std::string& url) override;
    void SetScreenSleepAllowed(bool isAllowed) override { setSleepAllowed(isAllowed); }
    /// Announced on the session bus, where the docks that show badges listen.
    void SetBadge(int number) override;
    /// A desktop keeps no notifications pending for an app, so there is nothing to cancel.
    void CancelPendingNotifications() override {}

private:
    DeviceFacts facts;
    std::string dataFolder;
    std::function<void(bool)> setSleepAllowed;
    bool areServicesLocal;
    bool hasRoute = false;
    std::int64_t routeCheckMilliseconds = 0;
};

}  // namespace zendalo
