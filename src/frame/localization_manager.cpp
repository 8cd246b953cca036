/*
 * Loads the current language's texts from a JSON file and hands them out by key, together with the
 * matching font. A load runs as a routine, first started in OnCreate, and ends by raising
 * valueChangedId, which LanguageChangeObservable polls to tell its handlers. Until the first load
 * completes, every lookup of a text throws.
 */
#include "frame/localization_manager.h"

#include <fmt/core.h>

#include "base/files.h"
#include "base/text.h"
#include "frame/application_controller.h"
#include "frame/rest_api_call_helper.h"

namespace zendalo {

void LocalizationManager::OnCreate() {
    instance = this;
    StartRoutine(LoadLocalizedText());
}

const std::string& LocalizationManager::GetLocalizedValue(std::string_view key) const {
    if (!isReady) throw std::logic_error("The localizedText is not loaded.");
    const auto found = localizedTexts.find(key);
    if (found == localizedTexts.end())
        throw std::out_of_range(fmt::format("The localized value which has the key, {0}, does not exist.", key));
    return found->second;
}

const Font& LocalizationManager::GetLocalizedFont() const {
    return ApplicationController::ByLanguage(localized_fonts.at(0), localized_fonts.at(1), localized_fonts.at(2));
}

Routine LocalizationManager::LoadLocalizedText() {
    const std::string filePath = fmt::format("{}/LocalizationData/localized_data_{}.json",
                                             ThisDevice().settings.resourcesFolder, ApplicationController::Language());
    std::string dataAsJson;
    // A resources folder given as a URL has to be fetched. An unanswered fetch leaves dataAsJson
    // empty, so it ends in the same error as an empty file.
    if (Contains(filePath, "://")) {
        HttpResponse response = co_await Fetch({.url = filePath});
        if (response.IsAnswered()) dataAsJson = std::move(response.body);
    } else {
        dataAsJson = files::Read(filePath);
    }
    if (dataAsJson.empty()) throw std::runtime_error(filePath + " is empty or cannot be fetched");

    const Json file = Json::Parse(dataAsJson);
    // Filled apart from the live map: if one entry fails to convert, the old texts, isReady and
    // the counter all stay untouched.
    decltype(localizedTexts) texts;
    for (const auto& [key, text] : file.AsObject()) texts[key] = text.AsText();
    localizedTexts = std::move(texts);
    isReady = true;
    ++valueChangedId;
}

}  // namespace zendalo
