#pragma once

#include "frame/constants.h"
#include "frame/widgets.h"
#include "runtime/controls.h"

namespace zendalo {

struct UserContentsData;

/// One chapter slot of the map. The map gives a pooled button its `index`; on its next frame the button reads that
/// chapter's record and draws it. A tap starts the chapter, and a long press offers to remove its files.
class ChapterButton final : public Component {
public:
    /// The bundle version at which the gift bundles were fetched.
    static constexpr auto giftVersionKey = "asset_bundle_version_of_downloaded_gift";
    static constexpr Color disabledColor = Color::Grey(200.f / 255, 0.5f);
    static constexpr Color inactiveColor = Color::Grey(200.f / 255, 168.f / 255);

    static void Describe(Type<ChapterButton>& type);

    /// One start at a time: from an accepted tap until the session's first scene, or until the start is given up.
    static inline Static<bool> isChapterLoadingInProgress;

    /// Lets the buttons read the progress record from now on.
    static void SetUserContentsDataList() { isListSet = true; }
    /// The story's gift pictures are not built into the app.
    static bool HasGiftBundle(EduSessionType kind, int contentIndex);
    /// The name of a story's built-in gift picture, or of the one in its gift bundle.
    static std::string GiftName(EduSessionType kind, int contentIndex, bool isCleared);

    Ref<Image> bodyLight, body, imageHolder, gift;
    Ref<Text> timeText, chapterNumber;
    /// On the weekend template only.
    std::vector<Ref<ChangedImageHolder>> starPoints;
    std::vector<Ref<Object>> starLights;
    /// Waiting or unset, open, cleared.
    std::vector<Asset<Sprite>> stateSprites;
    Ref<Button> miBtn;

    int index = 0;  ///< The chapter's position, from 1; 0 while unset.
    int contentIndex = 0;
    int bgIndex = 0;
    EduSessionType eduSessionType = EduSessionType::ZendaloStoryEduSession;
    ChapterButtonState state = ChapterButtonState::None;
    bool isInfoSet = false;

    bool IsWeekend() const { return !starLights.empty(); }

    void OnChapterButtonClickedWrapper();
    void RemoveCache();
    void SetInfo();
    /// Lights that many stars; -1 greys them all.
    void SetStarPoints(int points);
    void Reset();

    void AnimateOpenStateEffect(bool isOn);
    void AnimateSessionStartEffect(bool isOn);
    void AnimateSessionClearEffect();

private:
    static constexpr float pressedDurationForCacheRemoval = 1;

    static inline Static<bool> isListSet;

    bool isButtonPressed = false;
    double buttonPressedTime = 0;

    void OnCreate() override;
    void OnDisable() override { Reset(); }
    void OnUpdate() override;

    /// Null for a slot with no chapter.
    UserContentsData* userContentsData() const;
    void ReadRecord();
    void ShowStoryGift(bool isCleared);
    void ShowGameGift(bool isCleared);
    void AskToRemoveCache();
    bool IsLanguageSupported() const;
    /// The key of the notice that explains why the chapter cannot be played, or null when it can.
    const char* RefusalKey() const;
    static Routine StartChapter(int chapterIndex);
};

/// On the button's start state: home fades, and then the session's first scene is loaded.
class ChapterButtonStartDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator&) override;
};

/// On its clear state: home is blocked for as long as it plays.
class ChapterButtonClearDetection final : public StateBehaviour {
    void OnStateEnter(Animator&) override;
    void OnStateExit(Animator& animator) override;
};

}  // namespace zendalo
