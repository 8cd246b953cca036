/*
 * Keeps the scrolling map filled by moving six backgrounds along it and reusing chapter buttons.
 * On each physics step the scroll offset gives the number of the background in the middle; that
 * one and its two neighbours are placed with their buttons, and the late update hides those
 * farther off. A button's bgIndex ties it to its background, so releasing a background hides its
 * buttons too. None of this placing starts before HomeController has set isScrollViewInitialized.
 */
#include "sessions/home/chapter_map.h"

#include "data/contents_data_manager.h"
#include "runtime/world.h"
#include "sessions/home/chapter_button.h"
#include "sessions/home/home_controller.h"

namespace zendalo {

void HomeBackgroundPool::PopFromPool(int bgIndex, float x, float y, bool toFirst) {
    Object& background = *homeBGs.at(bgIndex);
    background.SetActive(true);
    background.SetLocalPosition(Vec3(x, y, 0));
    toFirst ? background.SetAsFirstSibling() : background.SetAsLastSibling();
    auto& animators = HomeController::instance->charAnimators;
    const Ref<Animator> characters = background.Find<Animator>();
    // AnimateCharacters walks this list, so an animator is entered once at most.
    if (characters && std::ranges::count(animators, characters) == 0) animators.push_back(characters);
}

void HomeBackgroundPool::PushToPool(Object& background) {
    background.SetActive(false);
    std::erase(HomeController::instance->charAnimators, background.Find<Animator>());
}

void ChapterButtonPool::Describe(Type<ChapterButtonPool>& type) {
    type.Field("weekdayPrefab", &ChapterButtonPool::weekdayPrefab);
    type.Field("weekendPrefab", &ChapterButtonPool::weekendPrefab);
}

ChapterButton& ChapterButtonPool::PopFromPool(int bgIndex, float x, float y, bool isWeekend) {
    // The kind must match because a button keeps the prefab it was made from.
    const auto idle = std::ranges::find_if(chapterButtons, [&](const Ref<ChapterButton>& button) {
        return !button->Owner().IsActiveSelf() && button->IsWeekend() == isWeekend;
    });
    // The reference is to the component and not to the list's slot, so it outlives growth of the
    // list.
    ChapterButton& button = idle == chapterButtons.end() ? CreateItem(Owner(), isWeekend) : **idle;
    button.Owner().SetLocalPosition(Vec2(x, y));
    button.Owner().SetActive(true);
    button.bgIndex = bgIndex;
    return button;
}

void ChapterButtonPool::PushToPool(ChapterButton& button) { button.Owner().SetActive(false); }

ChapterButton& ChapterButtonPool::CreateItem(Object& parent, bool isWeekend) {
    Object& object = Instantiate(*(isWeekend ? weekendPrefab : weekdayPrefab), &parent);
    object.SetActive(false);
    return *chapterButtons.emplace_back(object.Get<ChapterButton>());
}

void HomeDynamicLoadManager::Describe(Type<HomeDynamicLoadManager>& type) {
    type.Field("hbPool", &HomeDynamicLoadManager::hbPool);
    type.Field("cbPool", &HomeDynamicLoadManager::cbPool);
}

void HomeDynamicLoadManager::Init() {
    constexpr int firstRunChapterCount = 4;
    const UserData* record = ContentsDataManager::GetUserData();
    // Without a record there is room for four chapters: five slots with the extra one, which reach
    // the second background, so 5120 wide.
    HomeController::instance->scrollView->content->sizeDelta = {
        ContentWidthFor(record ? record->ChapterCount() : firstRunChapterCount), 0};
}

float HomeDynamicLoadManager::ContentWidthFor(int chapterCount) {
    const int slots = chapterCount + unsupportedChapterButtonCount;
    const int panelIndex = slots / slotCount, leftChapterButtonCount = slots % slotCount;
    // The remainder is at most 29 and the last range ends at 30, so the search stays inside the
    // table. For 35 chapters, 36 slots give panel 1 and remainder 6, hence background 1 and a
    // width of 8 backgrounds, 20480.
    int backgroundIndex = 0;
    while (leftChapterButtonCount > chapterButtonCountsByHomeBackground.at(backgroundIndex).second) ++backgroundIndex;
    return backgroundWidth * static_cast<float>(panelIndex * backgroundCount + backgroundIndex + 1);
}

Vec2 HomeDynamicLoadManager::PositionOfChapter(int chapterIndex) {
    // Chapters count from 1 but the tables from 0. Chapter 31 gives panel 1, slot 0, so x is 916 +
    // 15360 = 16276.
    const int panel = (chapterIndex - 1) / slotCount, slot = (chapterIndex - 1) % slotCount;
    return Vec2(chapterButtonnXPositions.at(slot), chapterButtonYPositions.at(slot)) +
           Vec2(scrollViewContentWidth * static_cast<float>(panel), 0);
}

void HomeDynamicLoadManager::OnPhysicsStep() {
    const HomeController& home = *HomeController::instance;
    if (!home.isScrollViewInitialized) return;
    // Backgrounds are numbered along the whole map here; the pool knows them by their number within a panel.
    const int middle = std::max(0, static_cast<int>(-home.scrollView->content->LocalPosition().x / backgroundWidth));
    // OnLateUpdate measures distances from this. With the content at x -16000, middle is 6 and the
    // index is 0.
    currentBackgroundIndex = middle % backgroundCount;
    // At the left end this begins with number -1, which Place accepts.
    for (int number = middle - 1; number <= middle + 1; ++number) Place(number, number < middle);
}

void HomeDynamicLoadManager::Place(int backgroundNumber, bool toFirst) {
    // Adding the count first keeps the index from going negative: -1 becomes 5.
    const int bgIndex = (backgroundNumber + backgroundCount) % backgroundCount;
    const float x = backgroundWidth * static_cast<float>(backgroundNumber);
    const Object& background = *hbPool->homeBGs.at(bgIndex);
    // This runs on every step, so a background already in place keeps its buttons untouched. The
    // exact comparison works because x comes from the same product each time.
    if (background.IsActiveSelf() && background.LocalPosition().x == x) return;

    // The background may still stand a panel away. Its old buttons must go before new ones are
    // popped, since both carry the same bgIndex and a later release would hide the new ones.
    Release(bgIndex);
    hbPool->PopFromPool(bgIndex, x, 0, toFirst);
    if (backgroundNumber < 0) return;  // Only scenery lies to the left of the first chapter.
    UserData* record = ContentsDataManager::GetUserData();
    const auto [firstSlot, lastSlot] = chapterButtonCountsByHomeBackground.at(bgIndex);
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        // Background 7 has index 1 and slots 5 to 10, one panel on: chapters 35 to 40.
        const int chapter = slot + slotCount * (backgroundNumber / backgroundCount);
        const bool isWeekend = record && record->HasChapter(chapter) &&
                               record->GetUserContentsData(chapter).category == Constants::weekend;
        const Vec2 position = PositionOfChapter(chapter);
        cbPool->PopFromPool(bgIndex, position.x, position.y, isWeekend).index = chapter;
    }
}

void HomeDynamicLoadManager::OnLateUpdate() {
    for (int bgIndex = 0; bgIndex < backgroundCount; ++bgIndex) {
        // Distance to the right around the ring. With 5 in the middle, 0 is 1 ahead and 4 is 5
        // ahead, so both stay as neighbours; distances 2 to 4 are released.
        const int ahead = (bgIndex - currentBackgroundIndex + backgroundCount) % backgroundCount;
        if (ahead > 1 && ahead < backgroundCount - 1 && hbPool->homeBGs.at(bgIndex)->IsActiveSelf()) Release(bgIndex);
    }
}

void HomeDynamicLoadManager::Release(int bgIndex) {
    hbPool->PushToPool(*hbPool->homeBGs.at(bgIndex));
    for (const Ref<ChapterButton>& button : cbPool->chapterButtons) {
        if (button->bgIndex == bgIndex) cbPool->PushToPool(*button);
    }
}

}  // namespace zendalo
