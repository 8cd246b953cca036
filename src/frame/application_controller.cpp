/*
 * Keeps app-wide state and shows messages for the rest of the app. The language, the tutorial and
 * the agreement live in the preferences, while the platform and the store link come from the
 * device settings. The current scene is worked out at each call from the controllers' focus flags
 * and the session status. Notices and prompts have their keys turned into localized text before
 * the dialogs receive them.
 */
#include "frame/application_controller.h"

#include <fmt/core.h>

#include "base/text.h"
#include "device/device.h"
#include "frame/intro_controller.h"
#include "frame/localization_manager.h"
#include "parents/parents_controller.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

constexpr auto languageKey = "application_language";
constexpr auto tutorialKey = "is_opening_tutorial_completed";
constexpr auto agreementKey = "is_intro_agreement_agreed";

}  // namespace

std::string ApplicationController::Language() {
    // The first call picks a language from the system and stores it, so a later change of the
    // system language has no effect. Anything but "ko", an empty code included, gives English.
    if (Prefs().GetString(languageKey).empty()) {
        const bool isKorean = ThisDevice().system.Facts().languageCode == "ko";
        Prefs().SetString(languageKey, NameOf(isKorean ? Language::Korean : Language::English));
    }
    return Prefs().GetString(languageKey);
}

void ApplicationController::SetLanguage(zendalo::Language language) {
    Prefs().SetString(languageKey, NameOf(language));
}

const std::string& ApplicationController::Platform() { return ThisDevice().settings.platform; }
std::string ApplicationController::PlatformWord() { return ToLowerAscii(Platform()); }
const std::string& ApplicationController::googlePlayStoreUrl() { return ThisDevice().settings.storeUrl; }

bool ApplicationController::IsTutorialCompleted() { return Prefs().GetFlag(tutorialKey); }
void ApplicationController::SetIsTutorialCompleted(bool isCompleted) { Prefs().SetFlag(tutorialKey, isCompleted); }

bool ApplicationController::IsIntroAgreementAgreed() {
    // Any stored text other than falseString counts as agreed, which is wider than GetFlag, where
    // only "true" in any letter case does.
    return Prefs().GetString(agreementKey, Constants::falseString) != Constants::falseString;
}

void ApplicationController::SetIsIntroAgreementAgreed(bool isAgreed) { Prefs().SetFlag(agreementKey, isAgreed); }

std::string ApplicationController::CurrentScene() {
    const ContentControlStatus status = ContentsController::contentControlStatus;
    // The order decides when several conditions hold. A focused home screen comes before the
    // Playing check, so a session that is starting behind it reads as "ContentLoading".
    if (IntroController::isFocused) return "Intro";
    if (HomeController::isFocused) return status == ContentControlStatus::None ? "Home" : "ContentLoading";
    if (ParentsController::isFocused) return "Parents";
    if (status != ContentControlStatus::Playing) return "Splash";
    // Only the Playing status gets this far, so the session may be dereferenced.
    const ContentsController& session = *ContentsController::Instance;
    if (session.eduSessionSceneType == EduSessionSceneType::Story) return "Story";
    return ContentsController::QuestionSceneOf(session.eduSessionInfo.eduSessionType);
}

std::string ApplicationController::AdminPassword() {
    const std::string& word = ThisDevice().settings.adminWord;
    // With no adminWord set the result stays empty. Otherwise it is worked out once and then kept.
    if (cachedAdminPassword.empty() && !word.empty()) {
        const DateTime today = UtcNow().Date();
        const DateTime newYear = DateTime::Parse(today.Format("yyyy-01-01")).value();
        // The word is followed by the day of the year in UTC, padded to three digits. On 1
        // February 31 days have passed since New Year, so 1 + 31 appends "032".
        cachedAdminPassword =
            fmt::format("{}{:03}", word, 1 + std::lround(today.SecondsSince(newYear) / DateTime::secondsPerDay));
    }
    return cachedAdminPassword;
}

void ApplicationController::NotificateNativeMessage(std::string msg, std::string title, std::string yes, bool,
                                                    bool isError) {
    // An error always gets the confirm label, whatever text the caller passed.
    if (yes == "default" || isError) yes = Localized("popup_confirm_btn");
    ThisDevice().dialogs.Show({std::move(title), std::move(msg), {{std::move(yes)}}});
}

void ShowNotice(std::string_view key) { ApplicationController::NotificateNativeMessage(Localized(key)); }

void Prompt::Show() const {
    // An empty key stays an empty text and is not looked up.
    const auto textOf = [](const std::string& key) { return key.empty() ? key : Localized(key); };
    ThisDevice().dialogs.Show(
        {textOf(titleKey), textOf(messageKey), {{textOf(yesKey), onYes}, {textOf(noKey)}}, onDismiss});
}

}  // namespace zendalo
