#pragma once

#include <map>

#include "runtime/component.h"
#include "runtime/text_layout.h"

namespace zendalo {

/// The texts of the current language. Every visible text is a key looked up here; there is no fallback text.
class LocalizationManager final : public Component {
public:
    static void Describe(Type<LocalizationManager>& type) {
        type.Field("localized_fonts", &LocalizationManager::localized_fonts);
    }

    static inline Singleton<LocalizationManager> instance;

    std::vector<Font> localized_fonts;  ///< In the order of Language.
    bool isReady = false;
    /// Grows by one with each completed load.
    int valueChangedId = 0;

    /// Throws when nothing is loaded yet or the key is missing.
    const std::string& GetLocalizedValue(std::string_view key) const;
    const Font& GetLocalizedFont() const;

    /// Loads the file of the current language. When that fails it throws, and the previous texts stay in use.
    Routine LoadLocalizedText();

private:
    std::map<std::string, std::string, std::less<>> localizedTexts;

    void OnCreate() override;
};

inline std::string Localized(std::string_view key) { return LocalizationManager::instance->GetLocalizedValue(key); }

}  // namespace zendalo
