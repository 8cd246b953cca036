#pragma once

#include "runtime/animator.h"
#include "runtime/audio.h"
#include "runtime/text.h"

namespace zendalo {

class QuestionManager;

/// The panel of category badges of one language.
struct QuestionCategoryByLanguage {
    std::string language;
    Ref<Object> panel;

    RECORD_FIELDS(language, panel)
};

struct QuestionCategoryBadge {
    std::string category;  ///< A QuestionCategory name.
    Ref<Object> badge;

    RECORD_FIELDS(category, badge)
};

/// The question scene of a story session. Each Focus loads the session's current question from its bundle; the
/// root animator's states (question_flow.h) then carry it through its steps and back to the story.
class QuestionHandler final : public Component {
public:
    using Clips = std::vector<Asset<AudioClip>>;

    static constexpr int infiniteExplanationRepeatCount = 1000;

    static void Describe(Type<QuestionHandler>& type);

    static inline Singleton<QuestionHandler> Instance;

    Ref<Canvas> canvas;
    Asset<AudioClip> incorrectSoundAudio;
    Asset<AudioClip> incorrectKoreanAudio, incorrectEnglishAudio, incorrectKhmerAudio;
    Clips smallCorrectKoreanAudios, smallCorrectEnglishAudios, smallCorrectKhmerAudios;
    Clips bigCorrectKoreanAudios, bigCorrectEnglishAudios, bigCorrectKhmerAudios;
    std::vector<QuestionCategoryByLanguage> questionCategoryPanels;
    std::vector<Ref<Text>> questionCategoryKoreanTexts;  ///< Each named by its category.
    std::vector<QuestionCategoryBadge> questionCategoryEnlgishGOs, questionCategoryKhmerGOs;
    Ref<Text> explanationText;
    Ref<Object> menuButtonParent;
    std::vector<Ref<Object>> contentsMenuButtons;
    Ref<Object> contentsBoard;
    std::vector<Ref<Object>> gasImageGOs;

    bool isFocused = false;
    Ref<QuestionManager> questionManager;
    /// The current step is the last of the level's list.
    bool isLastQuestion = false;
    /// How many more explanations this question may play.
    int explanationCountLimit = 0;

    void Focus();
    void Unfocus();
    void CheckIfLastQuestion();
    void SetActiveContentsMenuButtonColliders(bool active);
    /// Shows the current language's entry of a per-language list, or nothing when the list is too short.
    void ShowExplanation(const std::vector<std::string>& explanations);

    const Asset<AudioClip>& IncorrectAudio() const;
    const Clips& SmallCorrectAudios() const;
    const Clips& BigCorrectAudios() const;

private:
    Ref<Object> questionObject;

    void OnCreate() override;
    void Init();
    void Reset();
};

}  // namespace zendalo
