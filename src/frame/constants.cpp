/*
 * Defines the names and lookup tables that translate between enum values, stored strings and
 * localization keys. The NameOf overloads pick a name by the enum's numeric value, so each array
 * has to stay in the order of its enum. Some tables are computed from others, which works because
 * these objects are initialized from top to bottom; a derived table has to stay below its source.
 */
#include "frame/constants.h"

#include "device/device.h"
#include "runtime/camera.h"

namespace zendalo {
namespace {

// Swaps keys and values. When two keys share a value, emplace keeps the first, so nothing is lost
// only while the values are distinct.
template <class From, class To>
std::map<To, From> Inverted(const std::map<From, To>& table) {
    std::map<To, From> inverse;
    for (const auto& [from, to] : table) inverse.emplace(to, from);
    return inverse;
}

}  // namespace

// A value cast from outside the enum makes at throw std::out_of_range, where plain indexing would
// read past the array.
std::string NameOf(Language language) {
    return std::array{"korean", "english", "khmer"}.at(static_cast<int>(language));
}

std::string NameOf(EduSessionType type) {
    return std::array{"ZendaloStoryEduSession", "ZendaloGameEduSession", "RuvoStoryEduSession"}.at(
        static_cast<int>(type));
}

std::string NameOf(QuestionCategory category) {
    constexpr std::array names{"Discrimination", "Numerical", "SpacePerceptual",    "Organizing",
                               "Memory",         "Inference", "VelocityPerceptual", "Creative"};
    return names.at(static_cast<int>(category));
}

const std::vector<std::string> Constants::questionCategories{
    "discernment",     "mathematicalThinking", "spatialPerception", "constructionalAbility",
    "attentionMemory", "logicalReasoning",     "reaction",          "creativity",
};

// Pairs the two lists by position: index 2 turns SpacePerceptual into spatialPerception.
// Reordering one list alone would silently map names to the wrong category.
const std::map<std::string, std::string> Constants::oldAndNewQCategoryPairs = [] {
    std::map<std::string, std::string> pairs;
    for (std::size_t i = 0; i < questionCategories.size(); ++i)
        pairs[NameOf(static_cast<QuestionCategory>(i))] = questionCategories[i];
    return pairs;
}();

const std::map<std::string, std::string> Constants::questionCategoryLanguageParams{
    {"discernment", "question_category_discrimination"},
    {"mathematicalThinking", "question_category_numerical"},
    {"spatialPerception", "question_category_space_perceptual"},
    {"constructionalAbility", "question_category_organizing"},
    {"attentionMemory", "question_category_memory"},
    {"logicalReasoning", "question_category_inference"},
    {"reaction", "question_category_velocity_perceptual"},
    {"creativity", "question_category_creative"},
};

const std::map<EduSessionType, std::string> Constants::eduSessionTypeToObsoleteContentCategoryString{
    {EduSessionType::ZendaloStoryEduSession, weekday},
    {EduSessionType::ZendaloGameEduSession, weekend},
    {EduSessionType::RuvoStoryEduSession, ruvoStory},
};
const std::map<std::string, EduSessionType> Constants::obsoleteContentCategoryStringToEduSessionType =
    Inverted(eduSessionTypeToObsoleteContentCategoryString);

// None has no entry, so looking it up with at throws, and no string leads back to it.
const std::map<ChapterButtonState, std::string> Constants::obsoleteChapterButtonStateStringToEnum{
    {ChapterButtonState::Bonus, bonusState}, {ChapterButtonState::Clear, clearState},
    {ChapterButtonState::Open, openState},   {ChapterButtonState::HalfOpen, halfOpenState},
    {ChapterButtonState::Lock, lockState},   {ChapterButtonState::Unsupported, unsupportedState},
};
const std::map<std::string, ChapterButtonState> Constants::obsoleteChapterButtonStateEnumToString =
    Inverted(obsoleteChapterButtonStateStringToEnum);

const std::string& Constants::recoveryMode() { return ThisDevice().settings.recoveryCode; }

// Width over height: 2560 by 1440 gives about 1.78.
float Constants::ScreenRatio() { return ScreenSize().x / ScreenSize().y; }

std::string UtcNowText() { return UtcNow().Format(Constants::longDateStringFormat); }

}  // namespace zendalo
