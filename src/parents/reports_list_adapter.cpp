/*
 * Shows the stored lesson reports in a scroll list with a screenful of recycled row views. Each
 * time it is enabled it copies the reports into items and resets the binding; a late update then
 * binds views only if the top row has changed.
 */
#include "parents/reports_list_adapter.h"

#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/development_report.h"
#include "frame/localization_manager.h"
#include "frame/localized_components.h"
#include "parents/parents_controller.h"
#include "runtime/world.h"

namespace zendalo {

void ReportsListAdapter::Describe(Type<ReportsListAdapter>& type) {
    type.Field("rowTemplate", &ReportsListAdapter::rowTemplate);
    type.Field("emptyNote", &ReportsListAdapter::emptyNote);
    type.Method("OnRowClicked", &ReportsListAdapter::OnRowClicked);
}

void ReportsListAdapter::FetchItemsFromDataSourceAndUpdate() {
    items.clear();
    if (const SorvantiReportDataList* reports = DevelopmentReportHolder::GetSorvantiReportDataList()) {
        for (const SorvantiReportData& report : reports->list) {
            items.push_back({report.__isLocked, report.__chapterIndex, report.__contentIndex, report.__level,
                             DateTime::Parse(report.__creationDateTime)});
        }
    }
    emptyNote->SetActive(items.empty());
    Object& content = *Get<ScrollView>().content;
    content.sizeDelta.y = std::max(rowHeight * static_cast<float>(items.size()), Owner().Size().y);
    content.anchoredPosition = {};
    firstBoundRow.reset();
}

void ReportsListAdapter::OnLateUpdate() {
    Object& content = *Get<ScrollView>().content;
    // At 400 scrolled, 400 / 170 gives row 2. A negative offset is held at row 0. An emptied
    // firstBoundRow equals no row, so the test below then lets a full binding through.
    const int first = std::max(0, static_cast<int>(content.anchoredPosition.y / rowHeight));
    if (std::exchange(firstBoundRow, first) == first) return;

    // The two extra rows cover those partly in sight at the ends: a height of 1000 gives 5 + 2 = 7
    // views.
    const int viewCount = static_cast<int>(Owner().Size().y / rowHeight) + 2;
    while (content.ChildCount() < viewCount) Instantiate(*rowTemplate, &content);
    // A row keeps its view for as long as it is in sight.
    for (int row = first; row < first + viewCount; ++row) {
        // With 7 views, going from first row 2 to 3 changes only child 2, from row 2 to row 9. The
        // content must hold nothing but row views.
        Object& view = content.Child(row % viewCount);
        view.SetActive(row < std::ssize(items));
        if (view.IsActiveSelf()) Bind(view, row);
    }
}

void ReportsListAdapter::Bind(Object& view, int row) {
    const ReportsListItemModel& item = items.at(row);
    view.anchoredPosition.y = -rowHeight * (static_cast<float>(row) + 0.5f);
    auto& background = Ref(view.FindChild("BackgroundImage"))->Get<ChangedImageHolder>();
    background.ChangeImage(item.isLocked);
    background.Owner().Child(1).SetActive(item.isLocked);
    // Replaces the binding of the row shown before. The name must match the one registered in
    // Describe.
    background.Get<Button>().onClick = {Binding(*this, "OnRowClicked", static_cast<float>(row))};

    const std::string& name = ContentsDataManager::Record().name;
    Text& title = background.text();
    title.color = item.isLocked ? titleTextDefaultColor : white;
    title.isBold = !item.isLocked;
    title.text = FillIn(
        Localized("parents_report_list_item_title_lesson"),
        {name.empty() ? Localized("report_title_child_name_placeHolder") : name, std::to_string(item.chapterIndex),
         item.level, item.dateTime ? item.dateTime->Format(Localized("parents_report_list_date_format")) : ""});
    UseKhmerFontIfNeeded(title);
}

void ReportsListAdapter::OnRowClicked(int row) {
    const ReportsListItemModel& item = items.at(row);
    ParentsController::Instance->OnReportButtonClickedWrapper(item.contentIndex, item.level, item.isLocked);
}

}  // namespace zendalo
