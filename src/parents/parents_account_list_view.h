#pragma once

#include "frame/observers.h"
#include "runtime/visuals.h"

namespace zendalo {

/// One of the information rows, which open like an accordion. The template lays them out as they stand in Korean,
/// and they are the only children of the scrolling content. A change of language closes them all.
class ParentsAccountListView final : public LanguageChangeObserver {
public:
    static void Describe(Type<ParentsAccountListView>& type);

    /// Such a row moves up by its own height in the languages that have no introduction.
    bool isUnderneathIntroductionTab = false;

    void OnViewClicked(float expandedHeight);

private:
    static constexpr int noRow = -1;

    static inline Static<int> curActivatedViewIndex{noRow};

    Vec2 defaultSizeDelta, korDefaultPosition;
    Vec2 korContentRectDefaultSizeDelta;

    void OnCreate() override;
    void OnDisable() override;
    void UpdateObserver() override { Arrange(noRow, 0); }
    /// Lays out all the rows, with that one open by that height.
    void Arrange(int openIndex, float expandedHeight) const;
};

}  // namespace zendalo
