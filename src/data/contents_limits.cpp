/*
 * Keeps the catalogue's sizes and its end-of-catalogue flags in preferences, where they outlast a
 * run. Remote values can raise a size, and a raised story or game limit clears the flags that
 * depend on it. When the observable raises its event, the observer compares the delivered counts
 * with the sizes, sets the flags anew and may send a message. Reads first move over a value left
 * under an older key.
 */
#include "data/contents_limits.h"

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/application_controller.h"
#include "frame/localization_manager.h"

namespace zendalo {

int StoredLimit::Get() const {
    Prefs().Rename(olderKey, key);
    return Prefs().GetInt(key, fallback);
}

void StoredLimit::Set(int limit) const { Prefs().SetInt(key, limit); }

bool StoredFlag::Get() const {
    if (olderKey) Prefs().Rename(olderKey, key);
    // A flag that was never written takes the default text and so reads as false.
    return Prefs().GetString(key, Constants::falseString) != Constants::falseString;
}

void StoredFlag::Set(bool value) const {
    if (olderKey) Prefs().Rename(olderKey, key);  // Or the next read would bring the old value back.
    Prefs().SetFlag(key, value);
}

// Throws for Korean as well as for an unknown language, so a caller has to check the language
// first.
int ContentsLimitManager::SupportedZendaloStoryEduSessionLimitByLanguage() {
    const std::string language = ApplicationController::Language();
    if (language == NameOf(Language::English)) return EngSupportedZendaloStoryEduSessionLimit.Get();
    if (language == NameOf(Language::Khmer)) return KhmSupportedZendaloStoryEduSessionLimit.Get();
    throw std::invalid_argument(
        language == NameOf(Language::Korean)
            ? "This variable cannot be accessed on Korean launguage. There must be some problems."
            : "The current language is not supported. There must be some problems.");
}

// Parses all four values before it changes a limit, so a single one that is no integer leaves
// every limit as it was. A missing value counts as 0 and therefore raises nothing that is already
// 0 or more.
void ContentsLimitManager::UpdateContentsLimit() {
    const std::array limits{ZendaloStoryEduSessionLimit, ZendaloGameEduSessionLimit,
                            EngSupportedZendaloStoryEduSessionLimit, KhmSupportedZendaloStoryEduSessionLimit};
    std::array<int, limits.size()> remote{};
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const std::optional<int> value = ParseInt(ThisDevice().remoteConfig.GetValue(limits[i].key).value_or("0"));
        if (!value) return;
        remote[i] = *value;
    }
    // With 70 stored, a remote 80 is written and gives true, while 60 or 70 changes nothing. Get
    // runs before Set, so a value under the older key has already been moved when the new one is
    // written.
    const auto raise = [&](std::size_t i) {
        if (limits[i].Get() >= remote[i]) return false;
        limits[i].Set(remote[i]);
        return true;
    };
    // The indices follow the order of `limits`. Only the first two have flags to clear.
    if (raise(0)) ContentsDataCountObserver::Instance->ResetZendaloStoryEduSessionLimitReached();
    if (raise(1)) ContentsDataCountObserver::Instance->ResetZendaloGameEduSessionLimitReached();
    raise(2);
    raise(3);
}

// The total's notice is cleared too, since new stories mean that the whole catalogue has not run
// out. The family can then be told again at the new end.
void ContentsDataCountObserver::ResetZendaloStoryEduSessionLimitReached() {
    IsZendaloStoryEduSessionLimitReached.Set(false);
    IsReachedZendaloStoryEduSessionLimitNotified.Set(false);
    IsReachedTotalSessionLimitNotified.Set(false);
}

void ContentsDataCountObserver::ResetZendaloGameEduSessionLimitReached() {
    IsZendaloGameEduSessionLimitReached.Set(false);
    IsReachedZendaloGameEduSessionLimitNotified.Set(false);
    IsReachedTotalSessionLimitNotified.Set(false);
}

// Needs a record, because Record throws without one. The flags are written both ways: against a
// limit of 70, a count of 70 sets the flag and 69 clears it.
void ContentsDataCountObserver::SetEduSessionLimit() {
    const UserData& record = ContentsDataManager::Record();
    IsZendaloStoryEduSessionLimitReached.Set(record.weekdayContentsDataCount >=
                                             ContentsLimitManager::ZendaloStoryEduSessionLimit.Get());
    IsZendaloGameEduSessionLimitReached.Set(record.weekendContentsDataCount >=
                                            ContentsLimitManager::ZendaloGameEduSessionLimit.Get());
    NotificateSessionLimitReached();
}

void ContentsDataCountObserver::NotificateSessionLimitReached() {
    const auto notifyOnce = [](const StoredFlag& notified, const char* key, int limit) {
        if (notified.Get()) return;
        // Stays set until a raised limit clears it, which keeps later calls silent.
        notified.Set(true);
        const bool isKorean = ApplicationController::Language() == NameOf(Language::Korean);
        ApplicationController::NotificateNativeMessage(isKorean ? FillIn(Localized(key), {std::to_string(limit)})
                                                                : Localized(key));
    };
    const bool hasNoStories = IsZendaloStoryEduSessionLimitReached.Get(),
               hasNoGames = IsZendaloGameEduSessionLimitReached.Get();
    // Tested first, so that one message covers both kinds. If the stories end before the games,
    // the family gets the story message then and the total one once the games end too.
    if (hasNoStories && hasNoGames) {
        notifyOnce(IsReachedTotalSessionLimitNotified, "content_data_count_obs_all_limit",
                   ContentsLimitManager::TotalSessionLimit());
    } else if (hasNoGames) {
        notifyOnce(IsReachedZendaloGameEduSessionLimitNotified, "content_data_count_obs_game_limit",
                   ContentsLimitManager::ZendaloGameEduSessionLimit.Get());
    } else if (hasNoStories) {
        notifyOnce(IsReachedZendaloStoryEduSessionLimitNotified, "content_data_count_obs_story_limit",
                   ContentsLimitManager::ZendaloStoryEduSessionLimit.Get());
    }
}

void ContentsDataCountObservable::OnCreate() {
    instance = this;
    OnContentsDataCountChanged.Add(&*ContentsDataCountObserver::Instance,
                                   &ContentsDataCountObserver::SetEduSessionLimit);
}

}  // namespace zendalo
