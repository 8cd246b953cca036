#pragma once

#include <array>

#include "runtime/component.h"
#include "runtime/template.h"

namespace zendalo {

class ChapterButton;

/// The six backgrounds of the map, as children of its object.
class HomeBackgroundPool final : public Component {
public:
    static void Describe(Type<HomeBackgroundPool>& type) { type.Field("homeBGs", &HomeBackgroundPool::homeBGs); }

    std::vector<Ref<Object>> homeBGs;

    void PopFromPool(int bgIndex, float x, float y, bool toFirst);
    void PushToPool(Object& background);
};

/// The chapter buttons, as children of its object. A hidden one is idle; more are made when none of a kind is.
class ChapterButtonPool final : public Component {
public:
    static void Describe(Type<ChapterButtonPool>& type);

    Asset<Template> weekdayPrefab, weekendPrefab;
    std::vector<Ref<ChapterButton>> chapterButtons;

    ChapterButton& PopFromPool(int bgIndex, float x, float y, bool isWeekend);
    void PushToPool(ChapterButton& button);
    ChapterButton& CreateItem(Object& parent, bool isWeekend);
};

/// The endless map: a panel of six backgrounds and 30 chapter slots, repeated. Only the background in the middle of
/// the screen and its two neighbours are shown, with their buttons.
class HomeDynamicLoadManager final : public Component {
public:
    static constexpr int backgroundCount = 6, slotCount = 30;
    static constexpr float backgroundWidth = 2560;
    static constexpr float scrollViewContentWidth = backgroundCount * backgroundWidth;
    /// The slot after the last chapter shows that more is to come.
    static constexpr int unsupportedChapterButtonCount = 1;

    /// The first and last slot of each background.
    static constexpr std::array<std::pair<int, int>, backgroundCount> chapterButtonCountsByHomeBackground{
        {{1, 4}, {5, 10}, {11, 15}, {16, 21}, {22, 26}, {27, 30}}};
    /// From the panel's left edge and from the map's middle line.
    static constexpr std::array<int, slotCount> chapterButtonnXPositions{
        916,  1461, 1894, 2425, 2862, 3328,  3835,  4202,  4679,  5124,  5578,  6046,  6509,  6975,  7483,
        7976, 8470, 8981, 9376, 9839, 10302, 10808, 11303, 11770, 12216, 12699, 13142, 13647, 14144, 14646};
    static constexpr std::array<int, slotCount> chapterButtonYPositions{
        -109, -434, -109, -301, -84,  -368, -397, -7,   -288, -94, 48,   -223, -57, -351, -220,
        -338, -202, -441, -177, -380, -132, -327, -327, -155, -24, -287, -26,  -26, -157, -29};

    static void Describe(Type<HomeDynamicLoadManager>& type);

    Ref<HomeBackgroundPool> hbPool;
    Ref<ChapterButtonPool> cbPool;

    /// Makes the map as wide as the record's chapters need.
    static void Init();
    static float ContentWidthFor(int chapterCount);
    /// For a chapter index of 1 or more.
    static Vec2 PositionOfChapter(int chapterIndex);

private:
    int currentBackgroundIndex = 0;

    void OnStart() override { Init(); }
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void Place(int backgroundNumber, bool toFirst);
    void Release(int bgIndex);
};

}  // namespace zendalo
