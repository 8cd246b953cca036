#pragma once

#include "base/date_time.h"
#include "runtime/controls.h"
#include "runtime/template.h"

namespace zendalo {

struct ReportsListItemModel {
    bool isLocked = false;
    int chapterIndex = 0, contentIndex = 0;
    std::string level;
    std::optional<DateTime> dateTime;  ///< As stored, which is in UTC.
};

/// The list of lesson reports, beside its ScrollView. It is rebuilt each time it is shown, and reuses a screenful of
/// row views however long it is.
class ReportsListAdapter final : public Component {
public:
    static void Describe(Type<ReportsListAdapter>& type);

    static constexpr float rowHeight = 170;

    /// Its child "BackgroundImage" is the button, whose children are the title and the lock.
    Asset<Template> rowTemplate;
    Ref<Object> emptyNote;

    void OnRowClicked(int row);

private:
    static constexpr Color titleTextDefaultColor = Color::Hex(0x929aab);

    std::vector<ReportsListItemModel> items;
    /// The row that the first view shows; none when the views have to be bound anew.
    std::optional<int> firstBoundRow;

    void OnEnable() override { FetchItemsFromDataSourceAndUpdate(); }
    void OnLateUpdate() override;
    void FetchItemsFromDataSourceAndUpdate();
    void Bind(Object& view, int row);
};

}  // namespace zendalo
