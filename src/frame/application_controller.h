#pragma once

#include <functional>

#include "frame/constants.h"
#include "runtime/static.h"

namespace zendalo {

/// The app-wide facade for the settings that no manager owns.
class ApplicationController {
public:
    /// "korean", "english" or "khmer". The first read of an installation fixes it from the system's language.
    static std::string Language();
    /// Stores the choice; the texts follow once they are loaded anew.
    static void SetLanguage(zendalo::Language language);
    /// "Android" or "iOS".
    static const std::string& Platform();
    /// The platform as bundle names and content addresses spell it.
    static std::string PlatformWord();
    /// The app's own store page, from the settings.
    static const std::string& googlePlayStoreUrl();

    static bool IsTutorialCompleted();
    static void SetIsTutorialCompleted(bool isCompleted);
    static bool IsIntroAgreementAgreed();
    static void SetIsIntroAgreementAgreed(bool isAgreed);

    /// The name of the screen in front, for analytics.
    static std::string CurrentScene();

    /// The setting `adminWord` followed by the three-digit UTC day of the year on which it was first asked for in
    /// this run. Empty while that setting is.
    static std::string AdminPassword();
    static bool IsAdminPassword(const std::string& name) { return !name.empty() && name == AdminPassword(); }

    /// Shows a one-button notice and returns at once.
    static void NotificateNativeMessage(std::string msg, std::string title = {}, std::string yes = "default",
                                        bool androidToast = true, bool isError = false);

    static std::string GetPrioirtizedDate(DateTime dateTime) { return dateTime.Format("999yyyyMMdd"); }

    /// The one of three values that belongs to the current language; an unknown language counts as English.
    template <class T>
    static T& ByLanguage(T& korean, T& english, T& khmer) {
        const std::string language = Language();
        return language == "korean" ? korean : language == "khmer" ? khmer : english;
    }

private:
    static inline Static<std::string> cachedAdminPassword;
};

/// A one-button notice with the localized text of that key.
void ShowNotice(std::string_view key);

/// A two-button alert whose texts are localization keys. An empty key gives no text.
struct Prompt {
    std::string titleKey, messageKey;
    std::string yesKey = "popup_yes_btn", noKey = "popup_no_btn";
    std::function<void()> onYes;
    std::function<void()> onDismiss;  ///< However it closes.

    void Show() const;
};

}  // namespace zendalo
