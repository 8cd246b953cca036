/*
 * Applies the current language to the components of an object: text, image, sprites to swap, audio
 * clip and the menu label with the child's name. Each UpdateObserver here is run by the observer
 * base classes, on the change event and for most of them also at the start. The entries for images
 * and sounds are picked by OfCurrentLanguage, while texts come from the LocalizationManager, which
 * must have loaded them by then.
 */
#include "frame/localized_components.h"

#include "frame/application_controller.h"
#include "frame/localization_manager.h"
#include "frame/widgets.h"
#include "runtime/text.h"

namespace zendalo {
namespace {

// Matches the entries' key against the language name. Duplicates are counted first, because find
// alone would silently take the first of them.
template <class Entry>
Entry OfCurrentLanguage(const std::vector<Entry>& entries) {
    const std::string language = ApplicationController::Language();
    if (std::ranges::count(entries, language, &Entry::key) > 1)
        throw std::logic_error("two entries have the language " + language);
    const auto found = std::ranges::find(entries, language, &Entry::key);
    // The default entry overwrites too: an image without an entry for this language loses its
    // sprite and gets the default layout.
    return found == entries.end() ? Entry() : *found;
}

std::string MenuLabel(const std::string& name) { return name + " " + Localized("parents_menu_btn_tovanik"); }

std::string LatestUserName() { return UserNameChangeObservable::instance->latestUserName.value_or(""); }

}  // namespace

void UseKhmerFontIfNeeded(Text& text) {
    if (ApplicationController::Language() == NameOf(Language::Khmer))
        text.font = LocalizationManager::instance->GetLocalizedFont();
}

void LocalizedText::UpdateObserver() {
    Text& text = Get<Text>();
    text.text = Localized(key);
    UseKhmerFontIfNeeded(text);
}

void LocalizedImage::UpdateObserver() {
    const LocalizedImageInfo info = OfCurrentLanguage(localizedImageInfos);
    Get<Image>().sprite = info.sprite;
    Object& rect = Owner();
    rect.pivot = info.pivot;
    rect.sizeDelta = info.sizeDelta;
    rect.localScale = {info.localScale, 0};
    rect.anchorMin = info.anchoredMin;
    rect.anchorMax = info.anchoredMax;
    rect.anchoredPosition = info.anchoredPosition;
    // Applied after the anchors, size and position, so that the offsets have the last word on the
    // rectangle.
    if (info.hasOffset) rect.SetOffsets(info.offsetMin, info.offsetMax);
}

void LocalizedChangedImageHolder::UpdateObserver() {
    const LocalizedChangedImageHolderInfo info = OfCurrentLanguage(localizedChangedImageHolderInfos);
    auto& holder = Get<ChangedImageHolder>();
    holder.imageForChange = info.imageForChange;
    holder.defaultImage = info.defaultImage;
}

void LocalizedAudioSource::UpdateObserver() {
    Get<AudioSource>().clip = OfCurrentLanguage(localizedAudioSourceInfos).audioClip;
}

void TovanikTextLanguageChangeObserver::UpdateObserver() {
    const std::string name = LatestUserName();
    // Only a language change puts the default child name in place of an empty one. The result is
    // the name, a space and the menu suffix.
    Get<Text>().text = MenuLabel(name.empty() ? Localized("paretns_menu_btn_default_child_name") : name);
}

// A change of the name shows it as it is, even when it is empty.
void TovanikTextUserNameChangeObserver::UpdateObserver() { Get<Text>().text = MenuLabel(LatestUserName()); }

}  // namespace zendalo
