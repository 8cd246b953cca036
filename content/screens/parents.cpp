/*
 * Builds the parents' screen: a header with three tabs, a scrolling page for each, and a hidden
 * detail view. AddTab adds a button and its holder to the controller's lists in the same call, so
 * one index stands for both. Parents adds reports, gallery and information in that order, which
 * makes them 0, 1 and 2. The first two holders start hidden and the third starts shown. Report
 * rows and gallery thumbnails are not placed here: the first are given to the list as a template,
 * the second are a recipe of their own.
 */
#include "frame/localized_components.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "parents/gallery.h"
#include "parents/parents_account_list_view.h"
#include "parents/parents_controller.h"
#include "parents/reports_list_adapter.h"

namespace zendalo::content {
namespace {

// Taken from the controller, so the header band and the tabs derived from it follow its menu text
// colour.
constexpr Color slate = ParentsController::clickedTextColorOfMenuButton;
constexpr Color deepSky = Color::Hex(0x2f7fc4);
constexpr float headerHeight = 240;
/// The part of a tab that scrolls.
constexpr Vec2 pageSize{2160, 1140};
// The height of a closed row, and also the distance from one row to the next.
constexpr float infoRowHeight = 167.1f;

// Takes the sprite shown at this moment as the default, so the object must already have an Image
// with its normal look.
ChangedImageHolder& MakeTwoState(Object& object, const Asset<Sprite>& chosen) {
    auto& holder = object.Add<ChangedImageHolder>();
    holder.defaultImage = object.Get<Image>().sprite;
    holder.imageForChange = chosen;
    return holder;
}

/// Adds a tab's button, which the controller places, and returns the scroll view that fills its holder.
ScrollView& AddTab(ParentsController& parents, Object& header, const std::string& name, const std::string& key) {
    // Read before the button joins the list, so it equals the button's own position there. It is a
    // float because it is passed on as the argument of the tap.
    const auto index = static_cast<float>(parents.menuButtons.size());
    Object& button =
        Pin(AddImage(header, name + " Tab", PlateSprite(Tint(slate, 0.18f), 40), {}, {400, 140}), edge::left);
    button.pivot = edge::left;
    const TextStyle style{.size = 50, .color = white};
    constexpr Vec2 labelSize{360, 128};
    // Without a key the label starts empty and carries two observers, one for the language and one
    // for the user's name. The gallery tab uses this.
    if (key.empty()) {
        Object& label = AddText(button, "", {}, labelSize, style).Owner();
        label.Add<TovanikTextLanguageChangeObserver>();
        label.Add<TovanikTextUserNameChangeObserver>();
    } else {
        AddLabel(button, key, {}, labelSize, style);
    }
    parents.menuButtons.emplace_back(MakeTwoState(button, PlateSprite(paper, 40)));
    OnTap(button, parents, "OnMenuButtonClicked", index);

    // Moved down by half the header's height, 120, which centres it in the space below the header.
    Object& holder = AddNode(parents.Owner(), name + " Holder", {0, -headerHeight / 2});
    parents.categoryHolders.emplace_back(holder);
    return AddVerticalScroll(holder, name + " Scroll", {}, pageSize, pageSize.y);
}

// Returned hidden, so whoever receives it has to show it when there is nothing to list.
Object& AddEmptyNote(Object& holder, const char* picture, const std::string& key) {
    Object& note = Hidden(AddNode(holder, "Empty Note"));
    AddImage(note, "Picture", Noto(picture), {0, 170});
    AddLabel(note, key, {0, -150}, {1500, 280}, {.size = 62, .isBold = false});
    return note;
}

void ReportRow(Object& root) {
    Pin(root, edge::top);
    // 16 less than the list's row height, which leaves a gap between neighbouring cards.
    const Vec2 size(pageSize.x, ReportsListAdapter::rowHeight - 16);
    Object& background = AddCard(root, "BackgroundImage", {}, size, white, 40);
    // Narrower than the card and moved to the left to make room for the lock: the text ends at 900
    // from the centre, and the lock begins at 932.
    AddText(background, "", {-60, 7}, size - Vec2(240, 30), {.size = 58, .align = TextAlign::Left});
    AddImage(background, "Lock", Noto("locked"), {size.x / 2 - 100, 7}, Vec2(96));
    MakeTwoState(background, CardSprite(deepSky, 40));
    background.Add<Button>().pressedScale = 0.99f;
}

void AddReports(ParentsController& parents, Object& header) {
    Object& view = AddTab(parents, header, "Reports", "parents_menu_btn_reports").Owner();
    auto& list = view.Add<ReportsListAdapter>();
    list.rowTemplate = MakeTemplate("Report Row", ReportRow);
    // The note hangs on the tab's holder and not inside the scroll view, so it does not scroll.
    // The same line hides the holder.
    list.emptyNote = AddEmptyNote(Hidden(*view.Parent()), "bar-chart", "parents_report_list_empty");
}

void Thumbnail(Object& root) {
    // 30 less than the pitch in both directions, which leaves space between thumbnails.
    Pin(root, edge::topLeft).sizeDelta = ScreenShotImage::pitch - Vec2(30);
    root.Add<Image>().sprite = CardSprite(white, 32);
    Object& picture = AddImage(root, "Thumbnail", nullptr, {0, 7}, root.sizeDelta - Vec2(40, 54));
    // Fits the whole picture into the frame, whatever its proportions.
    picture.Get<Image>().fit = Image::Fit::Contain;
    OnTap(picture, picture.Add<ScreenShotImage>(), "OnButtonClicked");
}

void AddGallery(ParentsController& parents, Object& header) {
    const ScrollView& scroll = AddTab(parents, header, "Gallery", "");
    parents.galleryContentBoard = scroll.content;
    parents.emptyGalleryNote =
        AddEmptyNote(Hidden(*scroll.Owner().Parent()), "artist-palette", "parents_gallery_empty");
}

void AddDetailView(ParentsController& parents, Object& root) {
    parents.blackoutPanel = Hidden(Block(AddBackdrop(root, "Blackout", Color::Hex(0x2b2340, 0.8f))));
    parents.detailView = Hidden(AddNode(root, "Detail View"));
    Object& frame = AddNode(*parents.detailView, "Frame");
    Spread(AddImage(frame, "Picture", nullptr));
    Spread(AddImage(frame, "Rim", RimSprite(white, 28, 22)), 20);
    Object& bin = AddRoundButton(*parents.detailView, "Delete Button", "bin", coral, {1140, -560});
    bin.Add<Button>();
    // Half the diagonal, so the circle passes through the corners of the button. A button of 160
    // by 160 gets a radius of about 113.
    bin.Add<CircleCollider>().radius = glm::length(bin.Size()) / 2;  // Covers all that the button answers to.
}

/// A row with the texts "<key>_title" and "<key>_body". Its mask hides the body until it opens.
Object& AddInfoRow(Object& content, const std::string& key, const char* picture, float expandedHeight) {
    // Counted before the row is added, so it is the row's own number. Row 2 is placed at -334.2.
    const int index = content.ChildCount();
    Object& row = Pin(
        AddNode(content, key, {0, -infoRowHeight * static_cast<float>(index)}, {pageSize.x, infoRowHeight}), edge::top);
    row.pivot = edge::top;
    row.Add<Mask>();
    auto& view = row.Add<ParentsAccountListView>();
    // Holds for rows 2 and up, so it relies on the introduction being the second row that
    // AddInformation adds.
    view.isUnderneathIntroductionTab = index > 1;
    Spread(AddCard(row, "Card", {}, {}, white, 40), -6);

    Object& head = Pin(AddNode(row, key + " Header", {0, 6 - infoRowHeight / 2}, {pageSize.x, 150}), edge::top);
    AddImage(head, "Picture", Noto(picture), {-980, 0}, Vec2(96));
    AddLabel(head, key + "_title", {-420, 0}, {940, 130}, {.size = 60, .align = TextAlign::Left});
    AddImage(head, "Arrow", Art("icons/next"), {980, 0}, Vec2(56), pebble).SetLocalAngle(270);
    // A pressed scale of 1 keeps the header at its size while it is held. The height is passed to
    // the view as the argument of the tap.
    OnQuietTap(head, view, "OnViewClicked", expandedHeight).pressedScale = 1;
    // The offsets put the top of the body exactly at the lower edge of the closed row, where the
    // mask cuts it off. With a height of 380 the body runs from -167.1 to -507.1.
    Pin(AddLabel(row, key + "_body", {45, -infoRowHeight - expandedHeight / 2 + 20}, {1870, expandedHeight - 40},
                 {.size = 50, .isBold = false, .align = TextAlign::Left})
            .Owner(),
        edge::top);
    return row;
}

void AddLanguageButtons(ParentsController& parents, Object& row) {
    // Each is written in its own language, so that it can be found from any other.
    for (const Language language : allLanguages) {
        // The language's enum value serves both as the place in the row and as the argument of the
        // tap. Buttons are 290 apart and 272 wide, so 18 is left between them.
        const auto index = static_cast<float>(language);
        Object& button = Pin(AddImage(row, "Language " + NameOf(language), PlateSprite(paper, 36),
                                      {200 + 290 * index, 6 - infoRowHeight / 2}, {272, 116}),
                             edge::top);
        AddText(button, TextOf("parents_language_name", language), {}, {244, 108}, {.size = 52});
        ChangedImageHolder& holder = MakeTwoState(button, PlateSprite(deepSky, 36));
        holder.defaultTextColor = ink;
        holder.changedTextColor = white;
        parents.languageButtons.emplace_back(holder);
        OnTap(button, parents, "OnLanguageButtonClicked", index);
    }
}

/// This holder starts out shown: its rows must note their places before the controller moves or hides any.
void AddInformation(ParentsController& parents, Object& header) {
    Object& content = *AddTab(parents, header, "Information", "parents_menu_btn_information").content;
    AddInfoRow(content, "parents_info_how", "spiral-calendar", 380);
    // Has to stay the second row, because AddInfoRow marks the rows after it by their number.
    parents.introductionTab = AddInfoRow(content, "parents_info_introduction", "open-book", 380);
    parents.languageTab = AddInfoRow(content, "parents_info_language", "globe-with-meridians", 300);
    AddLanguageButtons(parents, *parents.languageTab);
    AddInfoRow(content, "parents_info_reports", "bar-chart", 380);
    AddInfoRow(content, "parents_info_privacy", "shield", 440);
    // Without the introduction it is two thirds as high, and must still hold the other rows.
    content.sizeDelta.y = infoRowHeight * static_cast<float>(content.ChildCount() - 1) * 3 / 2;
}

void Parents(Object& root) {
    auto& parents = root.Add<ParentsController>();
    parents.canvas = MakeCanvas(root, layer::home + 3);
    // The screen is built with its canvas switched off, so it stays unseen until the canvas is
    // enabled.
    parents.canvas->SetEnabled(false);
    Block(AddBackdrop(root, "Paper", paper));

    Object& band = AddImage(root, "Band", nullptr, {0, -headerHeight / 2}, {0, headerHeight}, slate);
    // Anchored to both upper corners, so the width of 0 given above means as wide as the screen.
    band.anchorMin = edge::topLeft;
    band.anchorMax = edge::topRight;
    // Has a fixed width, unlike the band, so what is pinned to its sides keeps its place on wider
    // screens.
    Object& header = AddNode(band, "Header", {}, {Constants::defaultResolution.x, headerHeight});
    OnTap(Pin(AddRoundButton(header, "Parents Home Button", "home", coral, {170, 0}), edge::left), parents,
          "MoveToHome");
    // For the operators' eyes: only a child named with the recovery code shows it.
    Object& recovery = Pin(AddRoundButton(header, "Contents Recovery Button", "again", sky, {-690, 0}), edge::right);
    parents.contentsRecoveryButton = MakeTwoState(recovery, RoundButtonSprite(pebble, "again"));
    OnQuietTap(Hidden(recovery), parents, "OnContentsRecoveryButtonClicked");
    Pin(AddLabel(header, "parents_gate_title", {-380, 0}, {400, 160},
                 {.size = 64, .color = Tint(slate, 0.75f), .align = TextAlign::Right})
            .Owner(),
        edge::right);
    // The order of these three calls sets the tab numbers that OnMenuButtonClicked receives.
    AddReports(parents, header);
    AddGallery(parents, header);
    AddInformation(parents, header);
    AddDetailView(parents, root);
}

const ScreenRecipe screens[]{{"Parents", Parents}, {"Drawing Image Mask", Thumbnail}};

}  // namespace
}  // namespace zendalo::content
