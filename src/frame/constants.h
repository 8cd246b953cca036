#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "runtime/geometry.h"

namespace zendalo {

enum class Language { Korean, English, Khmer };
enum class EduSessionType { ZendaloStoryEduSession, ZendaloGameEduSession, RuvoStoryEduSession };
enum class ChapterButtonState { Clear, Open, HalfOpen, Lock, None, Bonus, Unsupported };
enum class QuestionCategory {
    Discrimination,
    Numerical,
    SpacePerceptual,
    Organizing,
    Memory,
    Inference,
    VelocityPerceptual,
    Creative
};

inline constexpr std::array allLanguages{Language::Korean, Language::English, Language::Khmer};

/// The names under which the values are stored. A language's is in lower case.
std::string NameOf(Language language);
std::string NameOf(EduSessionType type);
std::string NameOf(QuestionCategory category);

inline bool IsStory(EduSessionType type) { return type != EduSessionType::ZendaloGameEduSession; }

/// Fixed tables and literals. Look keys up with `at`, which throws on one that a table lacks.
struct Constants {
    static constexpr Vec2 defaultResolution{2560, 1440};
    static constexpr std::array<const char*, 3> levels{"A", "B", "C"};

    /// The report categories, in the order of QuestionCategory. The last never appears in a report.
    static const std::vector<std::string> questionCategories;
    /// From a QuestionCategory name to its report category.
    static const std::map<std::string, std::string> oldAndNewQCategoryPairs;
    /// From a report category to its localization key.
    static const std::map<std::string, std::string> questionCategoryLanguageParams;
    static const std::map<EduSessionType, std::string> eduSessionTypeToObsoleteContentCategoryString;
    static const std::map<std::string, EduSessionType> obsoleteContentCategoryStringToEduSessionType;
    static constexpr std::array contentsGivingDaysOfWeek{DayOfWeek::Tuesday, DayOfWeek::Thursday, DayOfWeek::Saturday};
    /// Despite their names, the first gives a state's name and the second a name's state.
    static const std::map<ChapterButtonState, std::string> obsoleteChapterButtonStateStringToEnum;
    static const std::map<std::string, ChapterButtonState> obsoleteChapterButtonStateEnumToString;

    /// Stands where no real number applies.
    static constexpr int meaninglessInt = 611;
    /// Stories up to these have their gift pictures built in.
    static constexpr int zendaloGiftImagePresetLimit = 27, ruvoGiftImagePresetLimit = 3;
    static constexpr int obsoleteTotalSessionLimit = 100;

    static constexpr auto shortDateStringFormat = "yyyy-MM-dd";
    static constexpr auto longDateStringFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr auto longDateWithMillisecondsStringFormat = "yyyy-MM-dd HH:mm:ss.FFF";
    static constexpr auto falseString = "False", trueString = "True";
    static constexpr auto weekday = "Weekday", weekend = "Weekend", ruvoStory = "RuvoStory";
    static constexpr auto bonusState = "Bonus", clearState = "Clear", openState = "Open", halfOpenState = "HalfOpen",
                          lockState = "Lock", unsupportedState = "Unsupported";
    static constexpr auto dirNameForZendalo = "Zendalo", filePrefixForZendalo = "zendalo";
    static constexpr auto dirNameForRuvo = "Ruvo", filePrefixForRuvo = "ruvo";

    /// The child's name that shows the contents-recovery entry. It comes from the settings.
    static const std::string& recoveryMode();
    static float ScreenRatio();
    /// The canvas width that fills the screen at the design height.
    static float ScreenWidth() { return defaultResolution.y * ScreenRatio(); }
};

/// The current UTC time in the long date format, as records store it.
std::string UtcNowText();

}  // namespace zendalo
