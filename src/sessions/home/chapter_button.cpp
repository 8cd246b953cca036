/*
 * Draws one chapter of the home map and turns touches on it into a session start or a removal of
 * its cached files. OnUpdate reads the record once an index is set, and ReadRecord then draws the
 * chapter or swaps in a button of the other template. A tap goes through the language, level and
 * state checks before StartChapter runs on home. The two state behaviours at the end tie the
 * button's animations to loading the first scene and to tidying up after a cleared session. Reset
 * returns a button to its blank state, also whenever it is disabled.
 */
#include "sessions/home/chapter_button.h"

#include <fmt/core.h>

#include "base/files.h"
#include "data/contents_data_manager.h"
#include "data/contents_limits.h"
#include "device/device.h"
#include "frame/analytics_manager.h"
#include "frame/application_controller.h"
#include "frame/rate_us_popup.h"
#include "frame/server_checks.h"
#include "parents/profile_manager.h"
#include "runtime/world.h"
#include "sessions/asset_bundle_manager.h"
#include "sessions/content_load_manager.h"
#include "sessions/contents_controller.h"
#include "sessions/home/chapter_map.h"
#include "sessions/home/home_controller.h"

namespace zendalo {
namespace {

using enum ChapterButtonState;

// Lies below every star position, so no star is lit, and SetStarPoints also takes it as the sign
// to grey them.
constexpr int noStars = -1;

const char* GiftNameEnd(bool isCleared) { return isCleared ? "cleared" : "lock"; }

}  // namespace

void ChapterButton::Describe(Type<ChapterButton>& type) {
    type.Field("bodyLight", &ChapterButton::bodyLight);
    type.Field("body", &ChapterButton::body);
    type.Field("imageHolder", &ChapterButton::imageHolder);
    type.Field("gift", &ChapterButton::gift);
    type.Field("timeText", &ChapterButton::timeText);
    type.Field("chapterNumber", &ChapterButton::chapterNumber);
    type.Field("starPoints", &ChapterButton::starPoints);
    type.Field("starLights", &ChapterButton::starLights);
    type.Field("stateSprites", &ChapterButton::stateSprites);
    type.Field("miBtn", &ChapterButton::miBtn);
    type.Method("OnChapterButtonClickedWrapper", &ChapterButton::OnChapterButtonClickedWrapper);
}

bool ChapterButton::HasGiftBundle(EduSessionType kind, int contentIndex) {
    // The limit itself still counts as built in: with a limit of 20, content 20 is built into the
    // app and 21 comes from a bundle.
    const bool isRuvo = kind == EduSessionType::RuvoStoryEduSession;
    return IsStory(kind) &&
           contentIndex > (isRuvo ? Constants::ruvoGiftImagePresetLimit : Constants::zendaloGiftImagePresetLimit);
}

std::string ChapterButton::GiftName(EduSessionType kind, int contentIndex, bool isCleared) {
    // The number is padded to three digits, so an uncleared content 7 within the limit ends in
    // "home_gift_007_lock".
    return fmt::format("{}_{}_{:03}_{}", videos::FilePrefix(kind),
                       HasGiftBundle(kind, contentIndex) ? "gift" : "home_gift", contentIndex, GiftNameEnd(isCleared));
}

void ChapterButton::OnCreate() {
    miBtn->OnPressed.Listen(this, [this] {
        buttonPressedTime = Now();
        isButtonPressed = true;
    });
    miBtn->OnReleased.Listen(this, [this] { isButtonPressed = false; });
}

// Also null while there is no user record. The pointer leads into the record, so callers look it
// up afresh instead of keeping it.
UserContentsData* ChapterButton::userContentsData() const {
    UserData* record = ContentsDataManager::GetUserData();
    return record && record->HasChapter(index) ? &record->GetUserContentsData(index) : nullptr;
}

void ChapterButton::OnUpdate() {
    // A hold of one second is enough, without waiting for the release. AskToRemoveCache clears
    // isButtonPressed, so one hold asks once.
    if (isButtonPressed && state != None && Now() - buttonPressedTime >= pressedDurationForCacheRemoval)
        AskToRemoveCache();
    if (!isInfoSet && isListSet && index >= 1) ReadRecord();
}

void ChapterButton::ReadRecord() {
    // Set up front, so that OnUpdate does not read the record again on every frame.
    isInfoSet = true;
    if (const UserContentsData* chapter = userContentsData()) {
        contentIndex = chapter->index;
        state = chapter->State();
        eduSessionType = chapter->Kind();
    } else if (index == ContentsDataManager::Record().ChapterCount() + 1) {
        contentIndex = -1;
        state = Unsupported;
        eduSessionType = EduSessionType::ZendaloStoryEduSession;
    } else {
        // The record may have become shorter, so whatever was drawn before goes.
        const int slot = index;
        // Reset also clears index and isInfoSet. Both are put back, so the slot keeps its place
        // and is not read again on the next frame.
        Reset();
        index = slot;
        isInfoSet = true;
        return;
    }
    // The weekend template is for games and the other for stories, so this button draws itself
    // only if its template fits the session type. The placeholder has a story type and so takes
    // the weekday template.
    if (IsWeekend() == !IsStory(eduSessionType)) return SetInfo();

    auto& pool = HomeController::instance->chBtnsContainer->Get<ChapterButtonPool>();
    const Vec2 position = Owner().LocalPosition();
    // The replacement gets this button's place and index and reads the record itself. That happens
    // before this button goes back, since a disabled button resets its index to 0.
    pool.PopFromPool(bgIndex, position.x, position.y, !IsWeekend()).index = index;
    pool.PushToPool(*this);
}

void ChapterButton::Reset() {
    index = contentIndex = 0;
    eduSessionType = EduSessionType::ZendaloStoryEduSession;
    state = None;
    isInfoSet = isButtonPressed = false;
    imageHolder->sprite = body->sprite = stateSprites.at(0);
    for (Visual* part : std::initializer_list<Visual*>{&*bodyLight, &*gift, &*timeText, &*chapterNumber})
        part->SetEnabled(false);
    miBtn->interactable = false;
    miBtn->disabledColor = disabledColor;
    miBtn->normalColor = white;
    SetStarPoints(noStars);
    AnimateOpenStateEffect(false);
}

void ChapterButton::SetInfo() {
    if (state == None) return;
    // Bonus is drawn exactly like Clear.
    const bool isCleared = state == Clear || state == Bonus;
    AnimateOpenStateEffect(state == Open);
    bodyLight->SetEnabled(state == Open);
    timeText->SetEnabled(state == Lock);
    chapterNumber->SetEnabled(state != Unsupported);
    chapterNumber->text = std::to_string(index);
    imageHolder->sprite = body->sprite = stateSprites.at(isCleared ? 2 : state == Open ? 1 : 0);
    if (state == HalfOpen || state == Lock) miBtn->disabledColor = white;
    // Locked chapters stay clickable too, because the click is what shows the notice explaining
    // the refusal.
    miBtn->interactable = true;
    gift->SetEnabled(true);

    if (state == Unsupported) gift->sprite = Resources().Get<Sprite>("home_gift_unsupported");
    else if (IsStory(eduSessionType)) ShowStoryGift(isCleared);
    else ShowGameGift(isCleared);
}

void ChapterButton::ShowStoryGift(bool isCleared) {
    const std::string name = GiftName(eduSessionType, contentIndex, isCleared);
    // Bundled gifts are looked up at the version stored when they were fetched, not at the current
    // bundle version.
    const std::shared_ptr<Bundle> source =
        HasGiftBundle(eduSessionType, contentIndex)
            ? AssetBundleManager::GetAssetBundle(
                  AssetBundleManager::GetAssetBundleKey(AssetBundleType::Gift, contentIndex, eduSessionType),
                  Prefs().GetInt(giftVersionKey))
            : World::Current().resources;
    // Without a source, or if it lacks this picture, a built-in default for the same kind and
    // state is shown.
    gift->sprite = source && source->Has(name)
                       ? source->Get<Sprite>(name)
                       : Resources().Get<Sprite>(fmt::format(
                             "{0}_home_gift_default_{1}", videos::FilePrefix(eduSessionType), GiftNameEnd(isCleared)));
}

void ChapterButton::ShowGameGift(bool isCleared) {
    // A game not yet cleared shows the lock picture. If it is open its stars are merely unlit;
    // otherwise they are greyed.
    if (!isCleared) {
        gift->sprite = Resources().Get<Sprite>("zendalo_home_gift_game_lock");
        return SetStarPoints(state == Open ? 0 : noStars);
    }
    // Lower points are better, and 2 is both the starting value and the worst result. Points of -1
    // are skipped, and fractions are cut off.
    constexpr int worstGrade = 2;
    int best = worstGrade;
    for (const UserQuestionData& question : userContentsData()->userQuestionData) {
        if (question.totalPoint > -1 && question.totalPoint < static_cast<float>(best))
            best = static_cast<int>(question.totalPoint);
    }
    gift->sprite = Resources().Get<Sprite>(fmt::format("ap_game_point_{}", best));
    // Points of 2, 1 and -1 give a best of 1 and so 2 stars. A best of 0 gives 3, and even the
    // worst result gives 1.
    SetStarPoints(worstGrade + 1 - best);
}

// Does nothing on the weekday template, whose star lists are empty.
void ChapterButton::SetStarPoints(int points) {
    for (int i = 0; i < std::ssize(starPoints); ++i) {
        const bool isLit = i < points;
        starPoints[i]->ChangeImage(!isLit);
        starLights.at(i)->SetActive(isLit);
        // An unlit star keeps the colour it had, unless all are to be greyed. With 2 points, stars
        // 0 and 1 turn white and star 2 only changes its image.
        if (isLit || points == noStars) starPoints[i]->image().color = isLit ? white : inactiveColor;
    }
}

void ChapterButton::AnimateOpenStateEffect(bool isOn) { Get<Animator>().SetBool("isOpened", isOn); }
void ChapterButton::AnimateSessionStartEffect(bool isOn) { Get<Animator>().SetBool("isStarted", isOn); }
// Stays set until ChapterButtonClearDetection takes it back at the end of the animation.
void ChapterButton::AnimateSessionClearEffect() { Get<Animator>().SetBool("isCleared", true); }

// Games play in any language, and Ruvo stories in all but Khmer. The other stories are
// unrestricted in Korean or when the record's name passes IsAdminPassword; otherwise contentIndex
// must be within the limit for the language.
bool ChapterButton::IsLanguageSupported() const {
    const std::string language = ApplicationController::Language();
    if (eduSessionType == EduSessionType::RuvoStoryEduSession) return language != NameOf(Language::Khmer);
    return !IsStory(eduSessionType) || language == NameOf(Language::Korean) ||
           ApplicationController::IsAdminPassword(ContentsDataManager::Record().name) ||
           contentIndex <= ContentsLimitManager::SupportedZendaloStoryEduSessionLimitByLanguage();
}

const char* ChapterButton::RefusalKey() const {
    switch (state) {
        case Unsupported:
            // With a total limit of 100, slot 101 gets the same notice as a locked chapter, and
            // slot 60 the one for unsupported chapters.
            return index > ContentsLimitManager::TotalSessionLimit() ? "home_chapter_btn_lock"
                                                                     : "home_chapter_btn_unsupported";
        case Lock: return "home_chapter_btn_lock";
        case HalfOpen: return "home_chapter_btn_half_open";
        // Open, Clear and Bonus can be played. None also lands here, but the click handler has
        // already turned it away.
        default: return nullptr;
    }
}

void ChapterButton::OnChapterButtonClickedWrapper() {
    if (state == None) return;
    // Comes before the loading check, so this notice appears even while another chapter is
    // starting.
    if (!IsLanguageSupported()) return ShowNotice("home_chapter_btn_current_lang_not_supported");
    if (isChapterLoadingInProgress) return;
    HomeController& home = *HomeController::instance;
    // Without a level no chapter starts, whatever its state, and the profile is opened on home
    // instead.
    if (ContentsDataManager::Record().level == UserData::noLevel) {
        ShowNotice("home_chapter_btn_set_level");
        ProfileManager::CreateTo(home.Owner());
    } else if (const char* key = RefusalKey()) {
        ShowNotice(key);
    } else {
        // On home, because this button goes back to its pool if the child scrolls away during the checks.
        home.StartRoutine(StartChapter(index));
    }
}

Routine ChapterButton::StartChapter(int chapterIndex) {
    // Set before the wait, so a tap on any chapter during the checks is ignored.
    isChapterLoadingInProgress = true;
    HomeController::instance->StopScroll();
    // Home is looked at again after the gate, since it may have changed during the wait. Giving up
    // must clear the flag, or no chapter could be started afterwards.
    if (!co_await ContentGate::Pass() || !HomeController::IsIdleInFront()) {
        isChapterLoadingInProgress = false;
        co_return;
    }
    ContentLoadManager::Instance->Init();
    ContentsController::Instance->Init(chapterIndex);
    AnalyticsManager::GetInstance().LogOnceForChapter(chapterIndex, "contents_loading_view");
}

void ChapterButton::AskToRemoveCache() {
    // Ends the current hold, so the next frame does not ask again, and blocks clicks while the
    // prompt is open.
    miBtn->interactable = isButtonPressed = false;
    const Ref<ChapterButton> self = this;
    // The slot may have been reset while the prompt was open, so dismissing it makes the button
    // clickable only if it still has a state.
    Prompt{.messageKey = "home_chapter_btn_cache_removal",
           .onYes = [self] { self->RemoveCache(); },
           .onDismiss = [self] { self->miBtn->interactable = self->state != None; }}
        .Show();
}

void ChapterButton::RemoveCache() {
    if (state == HalfOpen || state == Lock) return ShowNotice("invalid_request");
    UserContentsData* chapter = userContentsData();
    // Covers the placeholder slot, which has no chapter, and a chapter with nothing cached.
    if (!chapter || chapter->assetBundleVersion == UserContentsData::notCached) return;

    for (const AssetBundleType type : {AssetBundleType::Question, AssetBundleType::Gift}) {
        const std::string key = AssetBundleManager::GetAssetBundleKey(type, contentIndex, eduSessionType);
        // Runs on home, so the removal goes on if this button returns to its pool.
        HomeController::instance->StartRoutine(
            AssetBundleManager::RemoveAssetBundleCache(key, AssetBundleManager::assetBundleVersion));
    }
    // Story videos lie in one folder per language, so all of them go and not just the current
    // one's.
    for (const Language language : allLanguages) {
        if (IsStory(eduSessionType)) files::Remove(videos::StoryFolder(eduSessionType, contentIndex, NameOf(language)));
    }
    // The next download then sees a version that differs from the current one and records the
    // chapter anew.
    chapter->MarkAsNotCached();
    ContentsDataManager::UpdateUserData(ContentsDataManager::Record(), false, true);
}

void ChapterButtonStartDetection::OnStateEnter(Animator&) {
    ContentsController::Instance->PlaySessionStartEffectAudio();
    HomeController::instance->AnimateFadeOut(true);
}

// Loading waits for the end of the start animation, by which time the fade begun on entry is under
// way.
void ChapterButtonStartDetection::OnStateExit(Animator&) { ContentsController::Instance->LoadEduSessionFirstScene(); }

void ChapterButtonClearDetection::OnStateEnter(Animator&) { HomeController::instance->SetActiveBlockPanel(true); }

void ChapterButtonClearDetection::OnStateExit(Animator& animator) {
    // Taken back here, so that the animation does not play a second time.
    animator.SetBool("isCleared", false);
    // The panel stays up if new content or a finished report is waiting.
    if (!ContentsDataManager::HasNewContent() && !HomeController::isSorvantiReportReady)
        HomeController::instance->SetActiveBlockPanel(false);
    constexpr int lastUnratedChapter = 2;
    // Chapters 1 and 2 never bring up the rating popup; from chapter 3 on it is requested after
    // each clear animation.
    if (animator.Get<ChapterButton>().index > lastUnratedChapter) RateUsPopup::ShowRateUsPopup();
    ContentsController::Instance->DisposeEduSessionInfo();
}

}  // namespace zendalo
