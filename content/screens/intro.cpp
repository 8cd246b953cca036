/*
 * Builds the intro screen as a strip of pages that scrolls sideways, and hands IntroController the
 * parts it works with. Intro sets up the canvas, the controller, the scroll view and the slide,
 * and then adds the pages in order. AddPage makes a page with its scenery, and the functions after
 * it fill the page that it returns. A page's number is the slide's page count just before the page
 * is added, so the order of the calls in Intro decides the numbering.
 */
#include "base/files.h"
#include "base/text.h"
#include "frame/intro_controller.h"
#include "kit/recipes.h"
#include "kit/scenery.h"
#include "kit/ui.h"
#include "media/workshop.h"

namespace zendalo::content {
namespace {

// Must equal the number of AddPage calls in Intro: it sets how many dots are drawn and which page
// ends the strip.
constexpr int pageCount = 3;
constexpr Vec2 paneSize{1060, 740};

Object& AddPage(IntroController& intro, Object& content, const std::string& place) {
    // Read before the page joins imagePanels below, so the first page gets 0.
    const int index = intro.introUISlide->pageCount();
    Object& page = AddNode(content, "Page");
    page.pivot = edge::left;
    page.Add<Mask>();
    AddScenery(page, place);
    intro.introUISlide->imagePanels.emplace_back(page);
    // The last page, index 2 of 3, leaves here without dots or a Next button. Its way onward is
    // the start button from AddAgreement.
    if (index + 1 == pageCount) return page;

    // The dot of this page is larger: on page 1 the sizes are 28, 48, 28. The counter moves on
    // inside the comparison, so it must be used just once per dot.
    for (int i = 0; const Vec2 dot : Row(pageCount, 70, {0, -640}))
        AddImage(page, "Dot", DiscSprite(white), dot, Vec2(i++ == index ? 48 : 28));
    Object& next =
        Pin(AddRoundButton(page, fmt::format("Next {}", index), "next", coral, {-170, 170}), edge::bottomRight);
    // The argument is the page to go to, so the button on page 0 sends 1.
    OnQuietTap(next, intro, "MoveSlide", static_cast<float>(index + 1));
    Play(next, Pulse());
    return page;
}

void AddWelcome(IntroController& intro, Object& page) {
    Object& card = AddCard(page, "Card", {0, 340}, {1700, 560}, white, 72);
    AddImage(card, "Logo", Art("logo"), {0, 105});
    AddLabel(card, "intro_welcome", {0, -135}, {1540, 200}, {.size = 72});
    const std::array<Character, 5> cast{"hug", "titi", "arte", "dinong", "atto"};
    // Row's count must match the size of the cast, since cast[i] is not checked. Index 2, the
    // middle one, is larger and happy. Indexes 0, 2 and 4 wave, while 1 and 3 idle.
    for (std::size_t i = 0; const Vec2 feet : Row(5, 400, {0, -540})) {
        cast[i].AddMoving(page, feet, i == 2 ? 1.1f : 0.95f, i % 2 == 0 ? Move::Wave : Move::Idle,
                          i == 2 ? Face::Happy : Face::Calm);
        ++i;
    }
    // The text is fetched in Korean whatever language is in use, so it goes through AddText and
    // not through a label with a key.
    intro.collabText = Pin(AddText(page, TextOf("intro_collab", Language::Korean), {660, 70}, {1000, 80},
                                   {.size = 44, .align = TextAlign::Left})
                               .Owner(),
                           edge::bottomLeft);
    intro.logos = {Pin(AddImage(page, "Seal", Noto("seedling"), {100, 75}, Vec2(80)), edge::bottomLeft)};
}

void AddHowItWorks(Object& page) {
    AddLabel(AddCard(page, "Title", {0, 540}, {1700, 190}, white, 72), "intro_how_title", {0, 7}, {1560, 150},
             {.size = 76});
    // Each pair is a picture name and the key of the text below it. The count must match the Row
    // in the loop.
    const std::array<std::pair<const char*, const char*>, 3> points{
        {{"open-book", "intro_how_story"}, {"spiral-calendar", "intro_how_days"}, {"bar-chart", "intro_how_report"}}};
    for (std::size_t i = 0; const Vec2 place : Row(3, 740, {0, -20})) {
        Object& card = AddCard(page, "Point", place, {680, 780}, paper, 72);
        AddImage(card, "Picture", Noto(points[i].first), {0, 190});
        // The index moves on here, so the picture, which uses the same entry, has to be added
        // first.
        AddLabel(card, points[i++].second, {0, -160}, {590, 360}, {.size = 56, .isBold = false});
    }
}

/// Sets resources/legal/<name>.txt from the top of `holder` down. A paragraph's first line is its heading.
Object& AddDocument(Object& holder, const std::string& name, ScrollView& scroll) {
    constexpr float gap = 24, tallEnough = 5000;
    Object& document = Pin(AddNode(holder, name), edge::top);
    // Grows downwards as a positive number, and is negated when a line is placed.
    float y = 0;
    bool isHeading = true;
    for (const std::string& line : Split(files::Read(SourcePath("resources/legal/" + name + ".txt")), '\n')) {
        if (!line.empty()) {
            Text& text = AddText(document, line, {0, -y}, {paneSize.x - 80, tallEnough},
                                 {.size = 42, .isBold = isHeading, .align = TextAlign::TopLeft});
            text.Owner().pivot = edge::top;
            y += text.Owner().sizeDelta.y = text.Measure().area.Size().y;
        }
        // An empty line adds a gap of 24 and makes the next line a heading. Two in a row add 48,
        // and the next line is still a heading.
        isHeading = line.empty();
        y += isHeading ? gap : 0;
    }
    // Two documents share one pane, so the content keeps the greater height: 3000 followed by 2400
    // stays 3000.
    scroll.content->sizeDelta.y = std::max(scroll.content->sizeDelta.y, y);
    return document;
}

ScrollView& AddPane(Object& card, const std::string& titleKey, float x) {
    AddLabel(card, titleKey, {x, 540}, {paneSize.x, 120}, {.size = 64});
    Object& plate = AddImage(card, "Pane", PlateSprite(white), {x, 75}, paneSize + Vec2(0, 50));
    AddImage(plate, "More", Art("icons/next"), {paneSize.x / 2 - 34, -paneSize.y / 2 + 10}, Vec2(44), sky)
        .SetLocalAngle(-90);
    return AddVerticalScroll(plate, titleKey, {}, paneSize, 0);
}

// Both languages of a text are built at the same place in their pane, so they overlap while both
// are shown. The controller is given each one separately.
void AddAgreement(IntroController& intro, Object& page) {
    Object& card = AddCard(page, "Card", {}, {2320, 1300}, paper, 72);
    ScrollView& terms = AddPane(card, "intro_terms_title", -560);
    // The controller sizes this holder; how far the pane scrolls follows the text itself.
    intro.termsOfUseContentRect = Pin(AddNode(*terms.content, "Terms"), edge::top);
    intro.termsOfUseContentRect->pivot = edge::top;
    intro.termsOfUseKorean = {AddDocument(*intro.termsOfUseContentRect, "terms_korean", terms)};
    intro.termsOfUseEnglish = {AddDocument(*intro.termsOfUseContentRect, "terms_english", terms)};
    ScrollView& privacy = AddPane(card, "intro_privacy_title", 560);
    intro.privacyPolicyKorean = AddDocument(*privacy.content, "privacy_korean", privacy);
    intro.privacyPolicyEnglish = AddDocument(*privacy.content, "privacy_english", privacy);

    AddLabel(card, "intro_agree_note", {-420, -470}, {1300, 200},
             {.size = 48, .isBold = false, .align = TextAlign::Left});
    intro.startButton =
        OnQuietTap(AddTextButton(card, "Start Button", "intro_start_btn", leaf, {700, -470}, {780, 180}), intro,
                   "MoveToHomeScene");
}

void Intro(Object& root) {
    MakeCanvas(root, layer::intro);
    auto& intro = root.Add<IntroController>();
    Block(AddBackdrop(root, "Backdrop", paper));
    Object& slides = Spread(AddNode(root, "Slides"));
    auto& scroll = slides.Add<ScrollView>();
    scroll.horizontal = true;
    scroll.hasMomentum = false;
    scroll.content = Pin(AddNode(slides, "Content"), edge::left);
    scroll.content->pivot = edge::left;
    // Has to be set before the first AddPage, which reads the page count from it and adds its
    // panel to it.
    intro.introUISlide = slides.Add<IntroUISlide>();

    AddWelcome(intro, AddPage(intro, *scroll.content, "meadow"));
    AddHowItWorks(AddPage(intro, *scroll.content, "beach"));
    AddAgreement(intro, AddPage(intro, *scroll.content, "forest"));
}

const ScreenRecipe intro("Intro", Intro);

}  // namespace
}  // namespace zendalo::content
