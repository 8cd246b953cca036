/*
 * Opens and closes the information rows of a scrolling list, one at a time. Each row remembers its
 * template layout in OnCreate, and Arrange computes all the rows afresh from those values, so
 * repeated opening adds up no offsets. The index of the open row is shared by all the rows.
 */
#include "parents/parents_account_list_view.h"

#include "frame/application_controller.h"
#include "frame/widgets.h"

namespace zendalo {

void ParentsAccountListView::Describe(Type<ParentsAccountListView>& type) {
    type.Field("isUnderneathIntroductionTab", &ParentsAccountListView::isUnderneathIntroductionTab);
    type.Method("OnViewClicked", &ParentsAccountListView::OnViewClicked);
}

void ParentsAccountListView::OnCreate() {
    defaultSizeDelta = Owner().sizeDelta;
    korDefaultPosition = Owner().anchoredPosition;
    korContentRectDefaultSizeDelta = Owner().Parent()->sizeDelta;
}

void ParentsAccountListView::OnDisable() {
    // Only the open row closes the list; disabling another one changes nothing.
    if (Owner().SiblingIndex() == *curActivatedViewIndex) Arrange(noRow, 0);
}

void ParentsAccountListView::OnViewClicked(float expandedHeight) {
    ButtonClickSoundPlayer::GetInstance().Play();
    const int index = Owner().SiblingIndex();
    index == *curActivatedViewIndex ? Arrange(noRow, 0) : Arrange(index, expandedHeight);
}

void ParentsAccountListView::Arrange(int openIndex, float expandedHeight) const {
    const bool isKorean = ApplicationController::Language() == NameOf(Language::Korean);
    Object& content = *Owner().Parent();
    for (int index = 0; index < content.ChildCount(); ++index) {
        Object& row = content.Child(index);
        const auto& view = row.Get<ParentsAccountListView>();
        row.sizeDelta = view.defaultSizeDelta + Vec2(0, index == openIndex ? expandedHeight : 0);
        row.anchoredPosition = view.korDefaultPosition;
        if (view.isUnderneathIntroductionTab && !isKorean) row.anchoredPosition.y += view.defaultSizeDelta.y;
        // With row 1 open by 300, row 2 and those after it move down by 300. With noRow every
        // index is greater, but the height passed is then 0.
        if (index > openIndex) row.anchoredPosition.y -= expandedHeight;
    }
    // Outside Korean the content keeps two thirds of its height: 1800 becomes 1200, or 1500 with a
    // row open by 300.
    content.sizeDelta = korContentRectDefaultSizeDelta * Vec2(1, isKorean ? 1 : 2.f / 3) + Vec2(0, expandedHeight);
    content.anchoredPosition = {};
    curActivatedViewIndex = openIndex;
}

}  // namespace zendalo
