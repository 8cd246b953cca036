// The lesson report: a column of numbered sections in a scroll view, behind a lock panel.

#include "base/text.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "parents/sorvanti_report.h"

namespace zendalo::content {
namespace {

constexpr Vec2 viewSize{2000, 1090};
constexpr float headingHeight = 90, sectionGap = 50;
constexpr Vec2 bellSize{ReportDetailBellGraph::areaMaxWidth, 270};
constexpr Color softInk = Color::Hex(0x75655a), deepSky = Color::Hex(0x2479bd), track = Color::Hex(0xf3eddc);
/// By graph image index.
constexpr std::array categoryColors{coral, sun, lilac, sky, leaf, Color::Hex(0x45c2b5), Color::Hex(0xf28bb1)};

constexpr TextStyle heading{.size = 60, .align = TextAlign::Left};
constexpr TextStyle prose{.size = 46, .color = softInk, .isBold = false, .align = TextAlign::Left};
constexpr TextStyle caption{.size = 42, .color = softInk, .isBold = false};
constexpr TextStyle figure{.size = 64, .color = deepSky};

Object& AddPlate(Object& parent, std::string name, Vec2 at, Vec2 size, Color color = white) {
    return AddImage(parent, std::move(name), PlateSprite(color, 40), at, size);
}

/// Makes the object grow away from that edge of its parent.
Object& Root(Object& object, Vec2 side) {
    // With the pivot on the pinned edge, a change of size leaves that edge where it is: a bar
    // rooted at edge::left gets longer to the right only.
    object.pivot = side;
    return Pin(object, side);
}

/// The density of the normal distribution, out to where it has all but met the axis.
Asset<Sprite> BellSprite(Color fill, Color line) {
    constexpr int steps = 96;
    constexpr float reach = 2.8f;
    std::string points;
    for (int i = 0; i <= steps; ++i) {
        // The share runs from 0 to 1 across the picture and z from -2.8 to 2.8. SVG's y grows
        // downwards, so the height is taken from 270: in the middle, at i = 48, z is 0 and y is 8,
        // which leaves room for the line's thickness; at both ends exp(-3.92) is about 0.02 and y
        // about 264.8.
        const float share = static_cast<float>(i) / steps, z = (2 * share - 1) * reach;
        points +=
            fmt::format("{:.1f},{:.1f} ", share * bellSize.x, bellSize.y - (bellSize.y - 8) * std::exp(-z * z / 2));
    }
    // The polygon adds the two lower corners to close the filled shape; the polyline takes the
    // same points without them, so the base gets no stroke. The points end with a space, which
    // parts the last one from the corner that follows.
    return Svg(bellSize, fmt::format(R"(<polygon points="0,{0} {1}{2},{0}" fill="{3}"/>)"
                                     R"(<polyline points="{1}" fill="none" stroke="{4}" stroke-width="7"/>)",
                                     bellSize.y, points, bellSize.x, fill, line));
}

Asset<Sprite> RingSprite(Color color) {
    // Half the stroke lies outside the radius: 134 + 23 = 157 stays within the 160 to the
    // picture's edge, so the ring isn't cut.
    return Svg(Vec2(320),
               fmt::format(R"(<circle cx="160" cy="160" r="134" fill="none" stroke="{}" stroke-width="46"/>)", color));
}

// Builds the screen in its constructor and keeps only references, so it can go once that is done.
// The order of the steps counts: contentRect must be set before AddStretch uses it, the sprites
// must be there before AddBell takes the first of them, the sections stack in the order they are
// added, and the lock panel has to follow the scroll view to lie over it.
class ReportLayout {
public:
    explicit ReportLayout(Object& root) : board(MakePopup(root, {2140, 1340})), report(root.Add<SorvantiReport>()) {
        report.titleText =
            AddText(board, "", {-50, 575}, {viewSize.x - 100, 130}, {.size = 66, .align = TextAlign::Left});
        report.scrollRect = AddVerticalScroll(board, "Report Scroll", {0, -65}, viewSize, 0);
        report.scrollRect->vertical = false;
        report.contentRect = report.scrollRect->content;
        // The three lists grow together, so one index gives the same colour in the bell, the row
        // bars and the column bars.
        for (const Color color : categoryColors) {
            report.bellGraphSprites.push_back(BellSprite(Tint(color, 0.45f), color));
            report.horizontalBarGraphSprites.push_back(PlateSprite(color, 10));
            report.verticalBarGraphSprites.push_back(PlateSprite(color, 14));
        }

        AddHighlight();
        AddDetail();
        AddGallery();
        AddTip();
        AddBestFour();
        AddLockPanel();
        OnTap(AddRoundButton(board, "Report Close Button", "close", coral, {1060, 600}), report,
              "OnCancelButtonClicked");
    }

private:
    Object& board;
    SorvantiReport& report;

    /// Lengthens the column, and returns a node at the top of the new stretch.
    Object& AddStretch(std::string name, float height) {
        Object& column = *report.contentRect;
        // The position is read before the column grows: with 90 already used, the new node sits at
        // -90, and its height is added afterwards. The other way round, the node would land lower
        // by its own height.
        Object& stretch = Pin(AddNode(column, std::move(name), {0, -column.sizeDelta.y}), edge::top);
        column.sizeDelta.y += height;
        return stretch;
    }

    Object& AddSection(std::string name, float height) {
        // Only stretches made here enter movingObjs, in their order down the column: Rings,
        // Detail, Gallery, Tip and Best Four. The heading and the statement above them come
        // straight from AddStretch and stay out of it.
        return *report.movingObjs.emplace_back(AddStretch(std::move(name), height));
    }

    static Text& AddNumber(Object& section, std::string number) {
        return AddText(AddImage(section, "Number", DiscSprite(deepSky), {-958, -42}, Vec2(80)), std::move(number), {},
                       Vec2(76), {.size = 40, .color = white});
    }

    static Text& AddHeading(Object& section) { return AddText(section, "", {50, -42}, {1880, 96}, heading); }

    /// The parent of what only Korean shows, and that of what the other languages show.
    std::pair<Object&, Object&> AddLanguageParts(Object& parent) {
        // The Korean part starts hidden and the other one visible. A call adds one entry to both
        // lists, which therefore stay in step: the statement, the two bell graphs and the lock
        // panel give four pairs.
        return {*report.korGameObjects.emplace_back(Hidden(AddNode(parent, "Korean"))),
                *report.engGameObjects.emplace_back(AddNode(parent, "Other"))};
    }

    void AddHighlight() {
        Object& top = AddStretch("Highlight", headingHeight);
        AddNumber(top, "01");
        AddLabel(top, "report_highlight_title", {50, -42}, {1880, 96}, heading);

        // The height is DevelopmentReport's own constant, so moving the sections below up by that
        // amount closes exactly the gap the statement leaves.
        report.bestDevStatement = AddStretch("Statement", DevelopmentReport::movingHeightOnNoLast);
        const auto [korean, other] = AddLanguageParts(
            AddPlate(*report.bestDevStatement, "Plate", {0, -96}, {viewSize.x, 168}, Tint(sky, 0.82f)));
        const auto addFact = [](Object& parent, const std::string& key, float x) -> Text& {
            AddLabel(parent, key, {x, 44}, {620, 70}, caption);
            return AddText(parent, "", {x, -30}, {620, 96}, figure);
        };
        report.korBestDevLastReportText = addFact(korean, "report_best_dev_since", -650);
        report.korBestDevCategoryText = addFact(korean, "report_best_dev_category", 0);
        report.korBestDevProgressRateText = addFact(korean, "report_best_dev_gain", 650);
        report.engBestDevCategoryText = addFact(other, "report_best_dev_category", -650);
        report.engBestDevProgressRateText = addFact(other, "report_best_dev_gain", 0);
        report.engBestDevLastReportText = addFact(other, "report_best_dev_since", 650);

        Object& plate = AddPlate(AddSection("Rings", 580 + sectionGap), "Plate", {0, -295}, {viewSize.x, 570});
        constexpr float middle = -480, apart = DevelopmentReport::movingPosXOnNoLast;
        // The rings stand as far from the middle as movingPosXOnNoLast says, so a shift by that
        // constant brings one of them to the centre. The tie must list its targets in AddRing's
        // order: the last three are all texts, and a swap among them would compile and put the
        // words in the wrong places.
        std::tie(report.lastGroup, report.lastBestDevGraph, report.lastBestDevRatioText, report.lastBestDevCategoryText,
                 report.lastPeriodText) = AddRing(plate, middle - apart, pebble);
        std::tie(report.thisGroup, report.thisBestDevGraph, report.thisBestDevRatioText, report.thisBestDevCategoryText,
                 report.thisPeriodText) = AddRing(plate, middle + apart, sky);
        AddLabel(plate, "report_how_to_read_title", {500, 185}, {860, 90}, {.size = 52, .align = TextAlign::Left});
        AddLabel(plate, "report_how_to_read", {500, -50}, {860, 380}, prose);
    }

    static std::tuple<Object&, Image&, Text&, Text&, Text&> AddRing(Object& parent, float x, Color color) {
        Object& group = AddNode(parent, "Ring", {x, 0});
        AddImage(group, "Track", RingSprite(track));
        auto& fill = AddImage(group, "Fill", RingSprite(color)).Get<Image>();
        fill.fill = Image::Fill::Clockwise;
        return {group, fill, AddText(group, "", {}, {200, 120}, {.size = 76}),
                AddText(group, "", {0, -215}, {420, 96}, {.size = 48}),
                AddText(group, "", {0, 212}, {420, 80}, caption)};
    }

    /// It takes up 860 by 660.
    ReportDetailBellGraph& AddBell(Object& parent, Vec2 at) {
        Object& root = AddNode(parent, "Bell Graph", at);
        auto& bell = root.Add<ReportDetailBellGraph>();
        bell.categoryText = AddText(root, "", {-230, 275}, {380, 100}, {.size = 54, .align = TextAlign::Left});

        Object& curve = AddImage(root, "Curve", report.bellGraphSprites.front(), {0, 30});
        bell.bellGraph = curve.Get<Image>();
        const auto addArea = [&](Vec2 side) -> Object& {
            // An area starts as wide as the curve and has its own edge as pivot, and the dark bell
            // inside is rooted at the same edge. Narrowing the area therefore crops the shade and
            // doesn't squeeze it: a left area at half width shows the left half of the bell, still
            // in line with the curve behind.
            Object& area = Root(AddNode(curve, "Area", {}, bellSize), side);
            area.Add<Mask>();
            Root(AddImage(area, "Shade", BellSprite(ink, ink), {}, {}, white.WithAlpha(0.28f)), side);
            return area;
        };
        bell.leftArea = addArea(edge::left);
        bell.rightArea = addArea(edge::right);
        Pin(AddImage(curve, "Axis", nullptr, {}, {bellSize.x + 40, 5}, softInk), edge::bottom);
        // Pinned to the curve's lower left corner, the line's x is simply the distance from the
        // left end of the curve. Its dots run from 12 up to 276, just past the curve's 270, and
        // the star sits on top at 296.
        bell.dottedLine = Pin(AddNode(curve, "Dotted Line"), edge::bottomLeft);
        for (int i = 0; i < 12; ++i) AddImage(*bell.dottedLine, "Dot", DiscSprite(ink), {0, 12 + 24 * i}, Vec2(11));
        AddImage(*bell.dottedLine, "Child", Noto("star"), {0, bellSize.y + 26}, Vec2(58));
        AddLabel(root, "report_bell_graph_lower", {-210, -142}, {330, 64},
                 {.size = 38, .color = softInk, .isBold = false, .align = TextAlign::Left});
        AddLabel(root, "report_bell_graph_higher", {210, -142}, {330, 64},
                 {.size = 38, .color = softInk, .isBold = false, .align = TextAlign::Right});

        // What the figure beside it counts: the children who scored higher.
        AddLabel(root, "report_bell_graph_top", {105, 272}, {290, 90},
                 {.size = 40, .color = softInk, .isBold = false, .align = TextAlign::Right});
        const auto [korean, other] = AddLanguageParts(root);
        bell.korRatioText = AddText(korean, "", {345, 275}, {170, 100}, figure);
        bell.engRatioText = AddText(other, "", {345, 275}, {170, 100}, figure);
        bell.korExplanationText = AddText(korean, "", {0, -255}, {840, 140}, caption);
        bell.engExplanationTextA = AddText(other, "", {0, -222}, {860, 72}, caption);
        bell.engExplanationTextB = AddText(other, "", {0, -288}, {860, 72}, caption);
        return bell;
    }

    /// A section of a heading, a line of prose and a plate with a bell graph on its left.
    Object& AddBellSection(Object& section, Ref<Text>& title, Ref<Text>& content, Ref<ReportDetailBellGraph>& bell) {
        title = AddHeading(section);
        content = AddText(section, "", {50, -135}, {1880, 90}, prose);
        // The plate reaches from -200 to -920, the foot of the 920 that Detail and Tip set aside
        // before the gap. The bell spans x from -950 to -90, so what callers add to the returned
        // plate belongs to the right of that.
        Object& plate = AddPlate(section, "Plate", {0, -560}, {viewSize.x, 720});
        bell = AddBell(plate, {-520, 0});
        return plate;
    }

    void AddDetail() {
        Object& section = AddSection("Detail", 920 + sectionGap);
        AddNumber(section, "02");
        Object& plate =
            AddBellSection(section, report.detailTitleText, report.detailContentText, report.detailBellGraph);
        for (const Vec2 at : Grid(6, 1, Vec2(112), {470, 0})) {
            Object& row =
                AddNode(plate, fmt::format("Bar {}", report.horizontalBarGraphHolders.size()), at, {980, 112});
            auto& bar = row.Add<ReportBarGraphHolder>();
            bar.categoryText =
                AddText(row, "", {-300, 0}, {380, 100}, {.size = 44, .isBold = false, .align = TextAlign::Right});
            constexpr Vec2 size{420, 58};
            Object& groove = AddImage(row, "Track", PlateSprite(track, 10), {125, 0}, size);
            bar.barGraph = Root(AddImage(groove, "Fill", nullptr, {}, size), edge::left).Get<Image>();
            bar.ratioText = AddText(row, "", {420, 0}, {140, 90}, {.size = 48, .align = TextAlign::Right});
            // The tap carries the bar itself, so one handler can tell the six rows apart.
            OnTap(row, report, "OnDetailButtonClicked", Ref<Entity>(bar));
            report.horizontalBarGraphHolders.emplace_back(bar);
        }
    }

    void AddGallery() {
        // The section is exactly as high as the constant for a missing gallery: hide it, move the
        // later ones up by that much, and no hole remains. For this reason no sectionGap is added
        // here; the constant has to cover the space below the picture too.
        Object& section = AddSection("Gallery", SorvantiReport::movingHeightOnNoGallery);
        report.galleryGameObject = section;
        AddNumber(section, "03");
        report.galleryTitleMainText = AddText(section, "", {-330, -42}, {1120, 96}, heading);
        report.galleryTitleNameText =
            AddText(section, "", {-330, -145}, {1120, 90}, {.size = 54, .color = deepSky, .align = TextAlign::Left});
        report.galleryContentText = AddText(section, "", {-330, -290}, {1120, 190}, prose);
        Object& frame = AddPlate(section, "Frame", {640, -208}, {720, 416});
        report.galleryImage = AddImage(frame, "Picture", nullptr, {}, {664, 374}).Get<Image>();
        report.galleryImage->fit = Image::Fit::Contain;
    }

    void AddTip() {
        Object& section = AddSection("Tip", 920 + sectionGap);
        // The numbers 04 and 05 hold only while the gallery counts as 03, so the report keeps
        // these two texts to be able to renumber them.
        report.indexTextsBelowGallery.emplace_back(AddNumber(section, "04"));
        Object& plate = AddBellSection(section, report.tipTitleText, report.tipContentText, report.worstBell);
        Object& note = AddPlate(plate, "Note", {480, 0}, {960, 640}, Tint(sun, 0.8f));
        AddImage(note, "Bulb", Noto("light-bulb"), {-375, 230}, Vec2(110));
        AddLabel(note, "report_tip_try_at_home", {65, 230}, {730, 100}, {.size = 54, .align = TextAlign::Left});
        report.tipText =
            AddText(note, "", {0, -65}, {850, 450}, {.size = 52, .isBold = false, .align = TextAlign::Left});
    }

    void AddBestFour() {
        Object& section = AddSection("Best Four", 960);
        report.indexTextsBelowGallery.emplace_back(AddNumber(section, "05"));
        report.bestFourTitleText = AddHeading(section);
        Object& plate = AddPlate(section, "Plate", {0, -425}, {viewSize.x, 640});
        constexpr float floor = -190, reach = DevelopmentReport::verticalBarAndLinkHeight;
        // Centring a column at floor + reach / 2 puts its foot on the axis whatever the reach is.
        // Inside it, the link hangs from the top and the bar rises from the foot; both start 1
        // high and share the same reach.
        for (const Vec2 at : Row(4, 460, {0, floor + reach / 2})) {
            Object& column = AddNode(plate, "Column", at, {200, reach});
            auto& bar = column.Add<ReportBarGraphHolder>();
            report.verticalBarGraphLinks.emplace_back(
                Root(AddImage(column, "Link", nullptr, {}, {5, 1}, sand), edge::top));
            bar.barGraph = Root(AddImage(column, "Fill", nullptr, {}, {200, 1}), edge::bottom).Get<Image>();
            Object& badge = AddImage(column, "Badge", DiscSprite(track), {0, reach / 2 + 56}, Vec2(124));
            bar.ratioText = AddText(badge, "", {}, {110, 100}, {.size = 56});
            bar.categoryText = AddText(column, "", {0, -reach / 2 - 62}, {440, 100}, {.size = 48});
            report.verticalBarGraphHolders.emplace_back(bar);
        }
        AddImage(plate, "Axis", nullptr, {0, floor}, {1800, 5}, sand);
        AddLabel(section, "report_no_diagnosis", {0, -855}, {1900, 180}, caption);
    }

    /// It leaves the comparison statement in sight, and grows over the whole view when there is none.
    void AddLockPanel() {
        // With the pivot at the bottom, y is the panel's lower edge: -65 - 545 - 3 = -613, 3 below
        // the view. The full height would be 1096, which puts the top at 483, 3 above the view's
        // 480. Taking lockPanelAddedHeight off lowers the top by that much and bares the
        // statement; adding it back covers the view again without moving the lower edge.
        const Vec2 size = viewSize + Vec2(8, 6 - DevelopmentReport::lockPanelAddedHeight);
        Object& panel = Block(AddImage(board, "Lock Panel", nullptr, {0, -65 - viewSize.y / 2 - 3}, size, paper));
        panel.pivot = edge::bottom;
        report.lockPanel = panel;
        Spread(AddPlate(panel, "Plate", {}, {}), -4);
        AddImage(panel, "Lock", Noto("locked"), {0, 315}, Vec2(120));
        report.lockPanelTitleText = AddText(panel, "", {0, 195}, {1800, 110}, {.size = 62});
        AddLabel(panel, "report_lock_panel_content", {0, 75}, {1800, 140}, caption);

        const auto addField = [](Object& parent, const std::string& unit, int digits, float x) -> InputField& {
            // The unit serves twice: "Year" names the field "Year Field", and in lower case it
            // ends the label's key, report_lock_panel_year.
            AddLabel(parent, "report_lock_panel_" + ToLowerAscii(unit), {x, -42}, {400, 70}, {.size = 44});
            InputField& field = AddInputField(parent, unit + " Field", {x, -140}, {400, 124});
            field.isDigitsOnly = true;
            field.characterLimit = digits;
            return field;
        };
        const auto [korean, other] = AddLanguageParts(panel);
        report.korLockPanelYearInput = addField(korean, "Year", 4, -220);
        report.korLockPanelMonthInput = addField(korean, "Month", 2, 220);
        report.engLockPanelMonthInput = addField(other, "Month", 2, -220);
        report.engLockPanelYearInput = addField(other, "Year", 4, 220);
        OnTap(AddTextButton(panel, "Unlock Button", "report_lock_panel_open_btn", leaf, {0, -305}, {840, 150}), report,
              "TryUnlock");
    }
};

void Report(Object& root) {
    ReportLayout{root};
    States states;
    states.Add("Away", PopupAway()).When("start", "Coming");
    states.Add("Coming", PopupIn()).Then("Shown");
    // Holds the pose in which the popup has arrived until "exit" comes. Exit then returns to Away
    // and not to a final state, so "start" can bring the report in again.
    states.Add("Shown", Clip().Hold("Board", Property::Y, 0).Hold("Shade", Property::Opacity, 1)).When("exit", "Exit");
    states.Add("Exit", PopupOut()).With<ReportExitAnimDetection>().Then("Away");
    states.AttachTo(root);
}

const ScreenRecipe report("Sorvanti Report", Report);

}  // namespace
}  // namespace zendalo::content
