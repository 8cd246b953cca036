/*
 * Builds a question's scene from a brief, and judges which pictures suit it. Build lays out the
 * root and runs the recipe named in the options. The recipe sets up a manager, asks for steps and
 * fills them with cards, hints and explanations. Each step is finished only after that, because
 * its backing, timer and animator depend on all that was added. The kit remembers the things and
 * answer places it has handed out, so that steps differ. The picture tests count solid pixels that
 * come too close to a backing's colour.
 */
#include "kit/question_kit.h"

#include <map>
#include <mutex>
#include <set>

#include "frame/guide_hand.h"
#include "kit/scenery.h"
#include "questions/question_flow.h"
#include "runtime/picture.h"

namespace zendalo::content {
namespace {

QuestionCategory CategoryNamed(const std::string& name) {
    // Tries each value up to Creative against its name, so a category placed after Creative in the
    // enum would not be found.
    for (int value = 0; value <= static_cast<int>(QuestionCategory::Creative); ++value) {
        if (NameOf(static_cast<QuestionCategory>(value)) == name) return static_cast<QuestionCategory>(value);
    }
    throw std::runtime_error('"' + name + "\" is not a category");
}

void AddSurroundings(Object& root, const Brief& brief) {
    Object& surroundings = Spread(AddNode(root, "Surroundings", -board::centre));
    MakeCanvas(surroundings, layer::scenery);
    AddScenery(surroundings, brief.place);
    brief.cast.at(0).AddMoving(surroundings, {-1065, -640}, 0.95f, Move::Idle);
}

/// What is drawn on a card's face that needs a backing to stand out on. A shadow is drawn in a colour of its own, and
/// a cut-out tile brings its own ground.
void GatherPictures(const Object& object, std::vector<Asset<Sprite>>& pictures) {
    for (const Object* child : object.Children()) {
        const Image* image = child->Find<Image>();
        if (image && image->sprite && image->color == white && !HasOwnGround(image->sprite))
            pictures.push_back(image->sprite);
        // Goes deeper even below a child that was taken, as pictures may be nested.
        GatherPictures(*child, pictures);
    }
}

}  // namespace

Step::Step(Object& object, Level level, int index)
    : object(object), question(object.Add<DerivedQuestion>()), level(level), index(index) {}

// Finds the child or makes it, so repeated calls for the same name add to one object.
Object& Step::ChildNamed(const std::string& name) {
    Object* child = object.FindChild(name);
    return child ? *child : AddNode(object, name, {}, board::size);
}

Object& Step::Example() {
    Object& example = ChildNamed("Example");
    // Done on each call, so that the example is first again even if other children were put before
    // it in between.
    example.SetAsFirstSibling();
    return example;
}

Object& Step::Explain(const Line& line, float seconds) {
    question.hasExplanation = true;
    question.explanationAudios = line.Voices();
    // `seconds` comes on top of the longest voice: a line of 3 seconds with 1 more holds the
    // explanation for 4. Finish turns this into the length of a state, so it must be set before
    // then.
    explanationSeconds = line.LongestSeconds() + seconds;
    return ChildNamed("Explanation");
}

Object& Step::Complete(float seconds) {
    question.hasComplete = question.withExampleLeftOnComplete = true;
    completeSeconds = seconds;
    return ChildNamed("Complete");
}

Object& Step::Element(Vec2 at, Vec2 size, bool isAnswer) {
    // FirstPiece finds pieces by this "Element" prefix, so the two must change together. The tag
    // marks whether the piece is an answer.
    Object& element = AddNode(object, fmt::format("Element {}", elementCount++), at, size);
    element.tag = isAnswer ? "True" : "False";
    return element;
}

Object& Step::Card(Vec2 at, Vec2 size, bool isAnswer, const Asset<Sprite>& sprite) {
    if (std::min(size.x, size.y) < leastTouchSize) throw std::logic_error("a card is too small for a child to hit");
    constexpr float stagger = 0.04f, pictureShare = 0.72f;
    // Read before Element raises the count, so the first card starts at once and the third after
    // 0.08 seconds. Plain elements made earlier count too.
    const float delay = stagger * static_cast<float>(elementCount);
    Object& element = Element(at, size, isAnswer);
    // The face is a child so that popping in leaves the element itself at full size. It is also
    // kept for BackCards, which may give it another sprite once all pictures are known.
    Object& face = AddCard(element, "Face", {}, size);
    cardFaces.push_back(&face);
    Play(face, PopIn("", delay));
    // Without a sprite the face stays empty, for the caller to fill through the element it gets
    // back.
    if (sprite) AddImage(face, "Picture", sprite, {0, 7}, size * pictureShare).Get<Image>().fit = Image::Fit::Contain;
    return element;
}

Object& Step::Sample(Vec2 at, Vec2 size) { return AddImage(Example(), "Sample", PlateSprite(sampleColour), at, size); }

void Step::AddTimer(float seconds) {
    constexpr int pieces = 10;
    const Vec2 pieceSize(140, 36);
    Object& bar = AddNode(object, "Time Bar", {40, -482});
    AddImage(bar, "Clock", Noto("alarm-clock"), {-830, 10}, Vec2(84));
    question.timer = bar.Add<Timer>();
    question.timeDuration = seconds;
    // The places are 152 apart: a piece of 140 and a gap of 12. The timer is given the green
    // pieces and not the sand slots beneath them.
    for (const Vec2 place : Row(pieces, pieceSize.x + 12)) {
        Object& slot = AddImage(bar, "Slot", PlateSprite(sand, 16), place, pieceSize);
        question.timer->barPieces.emplace_back(
            AddImage(slot, "Piece", PlateSprite(leaf, 16), {}, pieceSize).Get<Image>());
    }
}

void Step::HintTaps(const std::vector<Vec2>& places) {
    // The index starts again at 0 in each level, so the first step of every level gets the hint
    // and the later ones do not. The other hints follow the same rule.
    if (index == 0) AddTapHint(Example(), places);
}

void Step::HintDrag(const std::vector<Vec2>& path) {
    if (index == 0) AddDragHint(Example(), path);
}

void Step::HintChoice(const std::vector<Vec2>& places) {
    // The hint is fitted to the first piece, so the pieces must be added before this call, or
    // FirstPieceSize throws.
    if (index == 0) AddChoiceHint(Example(), places, FirstPieceSize());
}

void Step::HintPieceDrag(const std::vector<Vec2>& places) {
    if (index == 0) AddPieceDragHint(Example(), places, FirstPieceSize());
}

void Step::HintTapsThenPieceDrag(const std::vector<Vec2>& taps, const std::vector<Vec2>& places) {
    constexpr float tapSeconds = 0.7f, pause = 0.8f;
    if (index != 0) return;
    AddTapHint(Example(), taps);
    // The last value leaves time for the taps to be shown first: two taps give 0.7 * 2 + 0.8 + 0.5
    // = 2.7 seconds.
    AddPieceDragHint(Example(), places, FirstPieceSize(), DragSide::Below,
                     tapSeconds * static_cast<float>(taps.size()) + pause + 0.5f);
}

Vec2 Step::FirstPieceSize() const {
    const Object* piece = FirstPiece();
    if (!piece) throw std::logic_error("a hint for pieces comes after them");
    return piece->Size();
}

Object* Step::FirstPiece() const {
    for (Object* child : object.Children()) {
        // Matching by name passes over the example, which sits before the pieces.
        if (child->name.starts_with("Element")) return child;
    }
    return nullptr;
}

void Step::WaitWithHintsForPieces() {
    Object* example = object.FindChild("Example");
    Object* piece = FirstPiece();
    // Looks the example up directly, since calling Example() would create one in steps that have
    // no hint.
    if (!question.timer || !example || !piece) return;
    for (Object* hint : example->Children()) {
        auto* guide = hint->Find<GuideHand>();
        if (!guide) continue;
        guide->waitsFor = *piece;
        // The time limit grows by the length of the gesture, so that watching it costs the child
        // nothing: 20 seconds with a gesture of 3 become 23. With several guides, each adds its
        // own.
        question.timeDuration += GestureSeconds(*hint);
    }
}

void Step::BackCards() {
    std::vector<Asset<Sprite>> pictures;
    for (const Object* face : cardFaces) GatherPictures(*face, pictures);
    // Moving every card of a step costs the pictures that white suits best, so it takes one that is nearly all white
    // itself, more than IsLostOn asks, to move them.
    constexpr float vanishes = 0.7f;
    // If no picture is more than 0.7 lost on white, the cards keep the sprite they were made with.
    // This includes a step whose cards hold no pictures.
    if (std::ranges::none_of(pictures, [&](const auto& picture) { return LostShare(picture, white) > vanishes; }))
        return;
    // One backing is chosen for all the pictures together, because a single card in another colour
    // would stand out from the rest.
    const Color backing = BackingFor(pictures, pictureBackings);
    for (Object* face : cardFaces) face->Get<Image>().sprite = CardSprite(backing);
}

// Run once, when the recipe has added everything. Cards, hints or times that are added later would
// be missed.
void Step::Finish() {
    BackCards();
    WaitWithHintsForPieces();
    if (Object* complete = object.FindChild("Complete")) complete->SetAsLastSibling();
    // A step with nothing to hold open gets no animator.
    if (explanationSeconds == 0 && completeSeconds == 0) return;
    States states;
    // Idle is added first and so is where the animator starts. The other two states play empty
    // clips, whose length alone keeps the state open before it returns to Idle. If just one time
    // was set, the other state is still made, with no length.
    states.Add("Idle").When("hasExplanation", "Explanation").When("hasComplete", "Complete");
    states.Add("Explanation", Clip().Lasting(explanationSeconds)).With<QExplanationAnimDetection>().Then("Idle");
    states.Add("Complete", Clip().Lasting(completeSeconds)).With<QCompleteAnimDetection>().Then("Idle");
    states.AttachTo(object);
}

void QuestionKit::Build(Object& root, Brief& brief) {
    Spread(root);
    QuestionKit kit(AddNode(root, "Manager", {}, board::size), brief);
    AddSurroundings(root, brief);
    // The recipe gets the kit and makes the steps through it. One that returns without any is an
    // error, as the question would be empty.
    QuestionRecipe::Named(brief.options["recipe"].Text())(kit);
    if (kit.steps.empty()) throw std::logic_error("the recipe made no steps");
    for (Step& step : kit.steps) step.Finish();
}

void QuestionKit::SetUp(QuestionManager& added, QuestionCategory category, const Line& instruction) {
    const Yaml& options = brief.options;
    // The brief's own line and category win over those of the recipe. An unknown category name
    // throws in CategoryNamed.
    const Line line = options.Has("line") ? Line(options["line"].Text()) : instruction;
    manager = &added;
    managerObject.name = added.DynamicType().name;  // Which questions are traced goes by this name.
    added.category = {options.Has("category") ? CategoryNamed(options["category"].Text()) : category};
    added.explanations = line.Texts();
    added.readingAudios = line.Voices();
}

// Steps(2, 0, 1) makes two steps for the first level and one for the third, each level numbered
// from 0. The result holds all steps made so far, in the order of their levels.
std::deque<Step>& QuestionKit::Steps(int a, int b, int c) {
    if (!manager) throw std::logic_error("a recipe must call Manager before Steps");
    const std::array lists{std::pair(&manager->aStep, a), std::pair(&manager->bStep, b), std::pair(&manager->cStep, c)};
    for (int level = 0; const auto& [list, count] : lists) {
        for (int i = 0; i < count; ++i) {
            Object& object = Hidden(
                AddNode(managerObject, fmt::format("Step {}{}", Constants::levels.at(level), i), {}, board::size));
            // Steps go into a deque because adding at its end leaves references to earlier ones
            // valid, and recipes are handed such references.
            list->emplace_back(steps.emplace_back(object, static_cast<Level>(level), i).question);
        }
        ++level;
    }
    return steps;
}

// The first thing returned is the step's lead. Leads take turns through a shuffled round of the
// theme, so that each has its turn before the round starts again, while the other things are drawn
// at random. `count` must be at least 1.
std::vector<std::string> QuestionKit::Things(int count, Suits suits) {
    std::vector<std::string> all = brief.GetTheme().things;
    if (suits) std::erase_if(all, [&](const std::string& thing) { return !suits(thing); });
    if (std::ssize(all) < count) {
        throw std::runtime_error(fmt::format("the theme \"{}\" has {} things that suit this puzzle, which needs {}",
                                             brief.options["theme"].Text(), all.size(), count));
    }
    const auto isSuitable = [&](const std::string& thing) { return std::ranges::count(all, thing) > 0; };
    // The round is searched from its back. Things that do not suit this call are passed over and
    // keep their turn for a later one.
    auto next = std::find_if(upcomingThings.rbegin(), upcomingThings.rend(), isSuitable);
    if (next == upcomingThings.rend()) {
        // A new round starts once no suitable thing is left. It replaces whatever was still
        // waiting, and holds only things that suit this call.
        upcomingThings = random.Sample(all, static_cast<int>(all.size()));
        // A new round of turns must not bring back at once a thing that led one of the last steps: the steps of a
        // level follow each other, and the round may begin among them. The round is taken from its back.
        const std::vector<std::string> lastHeads(heads.end() - std::min(std::ssize(heads), recent), heads.end());
        const auto isRecent = [&](const std::string& thing) { return std::ranges::count(lastHeads, thing) > 0; };
        const auto soon = upcomingThings.rbegin() + std::min<std::ptrdiff_t>(std::ssize(upcomingThings), recent);
        for (auto early = upcomingThings.rbegin(); early != soon; ++early) {
            if (!isRecent(*early)) continue;
            // Swaps a recent lead with the first later thing that is not recent. Say the last
            // leads were cat and dog, `recent` is 2 and the turns are dog, cup, cat, sun: dog
            // changes places with sun, which gives sun, cup, cat, dog. If there is none to swap
            // with, the order stands.
            const auto later = std::find_if_not(soon, upcomingThings.rend(), isRecent);
            if (later != upcomingThings.rend()) std::iter_swap(early, later);
        }
        next = upcomingThings.rbegin();
    }
    std::vector<std::string> things{*next};
    heads.push_back(*next);
    // A reverse iterator's base() points one element past its own, so stepping on once first gives
    // the position of the chosen thing itself. `next` is invalid after this, which is why it was
    // copied out above.
    upcomingThings.erase(std::next(next).base());
    // The lead is taken out so that the random draw cannot give it a second time. The size test
    // above leaves at least `count - 1` others.
    std::erase(all, things.front());
    for (std::string& other : random.Sample(all, count - 1)) things.push_back(std::move(other));
    // The same things again would be the same puzzle in another order. The last one is swapped for the theme's next
    // that makes the set new, which takes nothing from the random draws, so that the later steps stay as they were.
    const auto isRepeat = [&] { return std::ranges::count(handedOut, std::set(things.begin(), things.end())) > 0; };
    // Sets are compared, so cat, cup, sun repeats sun, cat, cup. A lone thing is left as it is,
    // since the lead keeps its turn.
    if (isRepeat() && count > 1) {
        const std::string drawn = things.back();
        for (const std::string& other : all) {
            if (std::ranges::count(things, other) > 0) continue;
            things.back() = other;
            if (!isRepeat()) break;
            // Puts the drawn thing back before the next try. If no swap makes the set new, the
            // draw stands, and a small theme may repeat itself.
            things.back() = drawn;
        }
    }
    handedOut.emplace_back(things.begin(), things.end());
    return things;
}

int QuestionKit::AnswerPlace(int count) {
    int place = random.Int(0, count - 1);
    // A place that would repeat the last one moves on by 1 to `count - 1`, which cannot bring it
    // back to itself. Of four places, 3 moved by 2 gives (3 + 2) % 4 = 1.
    if (place == lastAnswerPlace) place = (place + random.Int(1, count - 1)) % count;
    return lastAnswerPlace = place;
}

std::vector<bool> QuestionKit::AnswerPlaces(int count, int trueCount) {
    // Shuffled as chars, since std::vector<bool> packs its elements and gives no plain references
    // to them. `trueCount` must not exceed `count`, or the fill would run past the end.
    std::vector<char> flags(count);
    std::fill_n(flags.begin(), trueCount, true);
    random.Shuffle(flags);
    return {flags.begin(), flags.end()};
}

bool FillsEveryQuarter(const std::string& thing) {
    constexpr int side = 64, half = side / 2;
    constexpr float leastShare = 0.1f;
    const Picture picture = Picture::FromPng(Noto(thing, side)->Bytes());
    std::array<float, 4> cover{};
    for (int y = 0; y < side; ++y) {
        // Adds up the alpha of each quarter. The index is 0 and 1 for the upper left and right, 2
        // and 3 for the lower: pixel (40, 10) goes to 1 and (10, 40) to 2.
        for (int x = 0; x < side; ++x) cover[x / half + 2 * (y / half)] += static_cast<float>(picture.At(x, y) >> 24);
    }
    // A quarter passes at a tenth of full cover, which half transparent pixels count towards in
    // part: 0.1 * 255 * 32 * 32 = 26112.
    return std::ranges::all_of(cover, [&](float sum) { return sum / (255.f * half * half) >= leastShare; });
}

// Goes by a list of names and not by the picture. A name that is missing from it counts as one
// thing, so a new picture that shows several must be added.
bool IsOneThing(const std::string& thing) {
    // clang-format off
    static const std::set<std::string> groups{
        "socks", "gloves", "maracas", "chopsticks", "badminton", "ping-pong", "bowling", "lacrosse", "field-hockey",
        "ice-hockey", "books", "nut-and-bolt", "fork-and-knife", "fork-and-knife-with-plate", "hammer-and-wrench",
        "grapes", "cherries", "dango", "oden", "sparkles", "two-hearts", "musical-notes", "footprints", "family",
        "nesting-dolls", "crossed-flags", "busts-in-silhouette", "people-hugging"};
    // clang-format on
    return !groups.contains(thing);
}

namespace {

/// A hidden rim over a card with a badge at its top right corner, which pops in each time the rim is shown.
Object& AddRimMark(Object& card, std::string name, Color color, const Asset<Sprite>& badge) {
    Object& rim = Hidden(AddImage(card, std::move(name), RimSprite(color, 54), {}, card.Size() + Vec2(12)));
    rim.Add<Visibility>();
    // The mark sits 22 in from the card's top right corner: on a card of 300 by 200 that is (128,
    // 78) from its centre.
    Play(AddImage(rim, "Mark", badge, card.Size() / 2.f - Vec2(22), {92, 99}), PopIn());
    return rim;
}

}  // namespace

Object& AddTick(Object& card) { return AddRimMark(card, "Tick", leaf, RoundButtonSprite(leaf, "tick")); }

Object& AddChosenMark(Object& card) {
    // A round button's shape, with a dot where the tick would be: picked, but not yet judged.
    const auto badge = Svg({184, 198}, fmt::format(R"(<circle cx="92" cy="106" r="90" fill="{}"/>)"
                                                   R"(<circle cx="92" cy="92" r="90" fill="{}"/>)"
                                                   R"(<circle cx="92" cy="92" r="38" fill="#fff"/>)",
                                                   Shade(sky), sky));
    return AddRimMark(card, "Chosen", sky, badge);
}

// Lays the things out in a grid within `area`. If `most` is given, cells are no larger than that
// many things would get, so pictures with different counts can share one size. Without it, a cell
// is at most the side of a square of a seventh of the area.
void AddMany(Object& parent, const Asset<Sprite>& sprite, int count, Vec2 at, Vec2 area, int most) {
    // The best number of columns for so many, and the side of their cells.
    const auto layout = [&](int many) {
        const auto cellFor = [&](int across) {
            const int rows = (many + across - 1) / across;
            return std::min(area.x / static_cast<float>(across), area.y / static_cast<float>(rows));
        };
        int columns = 1;
        for (int across = 2; across <= std::min(many, 6); ++across) {
            // `>=` prefers more columns when cells come out equal. Five things in 300 by 200 get
            // cells of 67 in two columns, 100 in three and 75 in four, so three are used.
            if (cellFor(across) >= cellFor(columns)) columns = across;
        }
        return std::pair(columns, cellFor(columns));
    };
    const auto [columns, fitting] = layout(count);
    // Few things are not drawn larger than many, or size would give the number away.
    const float cell = std::min(fitting, most > 0 ? layout(std::max(most, count)).second : std::sqrt(area.x * area.y / 7));
    // The drawing, not the room around it, spans nine tenths of its cell.
    static std::mutex mutex;
    static std::map<std::string, Vec2> drawnShares;  // By the sprite's name.
    const Vec2 drawn = [&] {
        const std::scoped_lock lock(mutex);
        // The entry starts at zero and is measured under the same lock, so another thread waits
        // for the size rather than reading the zero.
        auto [at, isNew] = drawnShares.try_emplace(sprite->name);
        if (isNew) at->second = DrawnSize(sprite) / sprite->Size();
        return at->second;
    }();
    // Enlarges the image to make up for its empty margin: a drawing that spans 0.6 of its sprite
    // gets 90 / 0.6 = 150 in a cell of 100. The lower bound of 0.5 keeps small drawings from
    // growing more than twofold.
    const float side = cell * 0.9f / std::clamp(std::max(drawn.x, drawn.y), 0.5f, 1.f);
    for (const Vec2 place : Grid(count, columns, Vec2(cell), at)) AddImage(parent, "Thing", sprite, place, Vec2(side));
}

namespace {

/// How far apart two colours look, from 0 to about 3: a weighted distance that follows the eye more than plain RGB.
float Apart(Color one, Color other) {
    // The mean red shifts weight between red and blue: the redder the pair, the more red counts.
    // Black against white gives the square root of 2.5 + 4 + 2.5, which is 3.
    const float red = (one.r + other.r) / 2;
    const Color d{one.r - other.r, one.g - other.g, one.b - other.b};
    return std::sqrt((2 + red) * d.r * d.r + 4 * d.g * d.g + (3 - red) * d.b * d.b);
}

/// Colours nearer than this run into each other, and a picture that is more than that share of them is lost.
constexpr float near = 0.45f, mostLost = 0.3f;

/// The share of the picture's solid pixels that run into each backing, when the picture is drawn with that tint.
std::vector<float> LostShares(const Asset<Sprite>& picture, std::span<const Color> backings, Color tint = white) {
    constexpr std::uint32_t solid = 230;
    const Picture pixels = picture->Pixels(2);
    std::vector<Color> colours;
    for (const std::uint32_t pixel : pixels.pixels) {
        const std::uint32_t alpha = pixel >> 24;
        // Soft edges are left out, as their colour is partly that of whatever lies behind them.
        if (alpha < solid) continue;
        const auto channel = [&](int shift) {
            // Dividing by alpha instead of 255 undoes premultiplied colour: a channel of 115 at
            // alpha 230 is 0.5.
            return static_cast<float>(pixel >> shift & 0xff) / static_cast<float>(alpha);
        };
        colours.push_back({channel(16), channel(8), channel(0)});
    }
    std::vector<float> shares;
    for (const Color backing : backings) {
        const auto count = std::ranges::count_if(colours, [&](Color colour) {
            const Color seen = colour * tint;
            // A see-through tint moves the colour towards the backing before the two are compared:
            // from a backing of 1 to a colour of 0.4, an alpha of 0.5 gives 0.7.
            const auto over = [&](float from, float to) { return from + (to - from) * tint.a; };
            return Apart({over(backing.r, seen.r), over(backing.g, seen.g), over(backing.b, seen.b)}, backing) < near;
        });
        // A picture without solid pixels counts as not lost anywhere, which also avoids a division
        // by zero.
        shares.push_back(colours.empty() ? 0.f : static_cast<float>(count) / static_cast<float>(colours.size()));
    }
    return shares;
}

}  // namespace

Color BackingFor(const Asset<Sprite>& picture, std::span<const Color> backings) {
    return BackingFor(std::span(&picture, 1), backings);
}

Color BackingFor(std::span<const Asset<Sprite>> pictures, std::span<const Color> backings) {
    if (backings.empty()) throw std::logic_error("a picture needs a backing to choose from");
    // On each backing, the share of the picture that is lost most there.
    std::vector<float> lost(backings.size());
    for (const Asset<Sprite>& picture : pictures) {
        const std::vector<float> shares = LostShares(picture, backings);
        for (std::size_t i = 0; i < lost.size(); ++i) lost[i] = std::max(lost[i], shares[i]);
    }
    const auto first = std::ranges::find_if(lost, [](float share) { return share < mostLost; });
    return backings[(first != lost.end() ? first : std::ranges::min_element(lost)) - lost.begin()];
}

Color BackingUnlessLost(std::span<const Asset<Sprite>> pictures, std::span<const Color> backings) {
    if (backings.empty()) throw std::logic_error("a picture needs a backing to choose from");
    const Color first = backings.front();
    // The first backing stays unless some picture is mostly gone on it, a milder test than
    // BackingFor's. Once it fails, the choice is among the others, so a lone backing is returned
    // without looking at the pictures.
    if (backings.size() == 1 ||
        std::ranges::none_of(pictures, [&](const auto& picture) { return IsLostOn(picture, first); }))
        return first;
    return BackingFor(pictures, backings.subspan(1));
}

float LostShare(const Asset<Sprite>& picture, Color backing) {
    return LostShares(picture, std::span(&backing, 1)).front();
}

bool IsLostOn(const Asset<Sprite>& picture, Color backing, Color tint) {
    // A backing that lets a third of the picture run into it is a poor choice among others, but it is with most of
    // the picture gone that a child cannot make the thing out.
    constexpr float mostGone = 0.6f;
    return LostShares(picture, std::span(&backing, 1), tint).front() > mostGone;
}

QuestionKit::Suits CountableOn(Color backing) {
    // The colour is captured by value, so the returned test can outlive this call.
    return [backing](const std::string& thing) {
        // Themes are small and come back often, so each picture is judged once a backing.
        static std::mutex mutex;
        static std::map<std::pair<std::string, std::array<float, 3>>, bool> judged;
        // The cache is shared by the tests for all backings, so the colour has to be part of the
        // key. Alpha is not.
        const std::pair key{thing, std::array{backing.r, backing.g, backing.b}};
        const std::lock_guard lock(mutex);
        const auto [at, isNew] = judged.try_emplace(key);
        // The name is tested first, which spares loading the pixels of a picture that shows
        // several things.
        if (isNew) at->second = IsOneThing(thing) && !IsLostOn(Noto(thing), backing);
        return at->second;
    };
}

bool HasOwnGround(const Asset<Sprite>& picture) {
    constexpr std::uint32_t solid = 230;
    const Picture pixels = picture->Pixels(2);
    // An empty picture has no corners to read, so it must be turned away before At is called.
    if (pixels.width == 0 || pixels.height == 0) return false;
    const int right = pixels.width - 1, bottom = pixels.height - 1;
    return std::ranges::all_of(
        std::array{pixels.At(0, 0), pixels.At(right, 0), pixels.At(0, bottom), pixels.At(right, bottom)},
        [](std::uint32_t pixel) { return pixel >> 24 >= solid; });
}

Asset<Sprite> BubbleSprite(const std::string& markup, Color fill) {
    // SVG paints in document order, so `markup` lies over the bubble and its glint. The circle's
    // numbers are fixed and do not follow `bubbleSide`, so a change to that needs them changed
    // too.
    return Svg(Vec2(bubbleSide),
               fmt::format(R"(<circle cx="155" cy="155" r="148" fill="{}" stroke="{}" stroke-width="11"/>)"
                           R"(<path d="M42 108a122 122 0 0 1 62-64" fill="none" stroke="#cfe9fd" stroke-width="13")"
                           R"( stroke-linecap="round"/>{})",
                           fill, sky, markup),
               {.pixelsPerUnit = 1.25f});
}

Asset<Sprite> PictureBubble(const std::string& thing, Color fill) {
    return BubbleSprite(NotoMarkup(thing, Vec2(bubbleSide / 2), 195), fill);
}

bool CountableInABubble(const std::string& thing) {
    constexpr float mostFaint = 0.5f;
    // Stricter than CountableOn alone, which allows a loss of up to 0.6: a picture that is 0.55
    // lost passes there and fails here.
    return CountableOn(bubbleFill)(thing) && LostShare(Noto(thing), bubbleFill) < mostFaint;
}

Object& AddShelf(Object& parent, Vec2 at, Vec2 size, Vec2 reach) {
    Object& shelf = AddCard(parent, "Shelf", at, size, paper, 72);
    // `reach` widens the box on every side: 800 by 200 with a reach of 40 by 20 gives 880 by 240.
    AddBox(shelf, size + 2.f * reach);
    return shelf;
}

Object& AddShadow(Object& card) {
    constexpr float spread = 6;
    Object& shadow = AddImage(card, "Shadow", PlateSprite(ink.WithAlpha(0.22f)), {}, card.Size() + spread);
    // Moved before the card's other children, as it is added after them.
    shadow.SetSiblingIndex(0);
    return shadow;
}

Object& AddGap(Object& parent, Vec2 at, Vec2 size) {
    // The outline is drawn half outside its rectangle, so the inset of 6 leaves room for 4.5 of
    // the stroke's 9 and nothing is cut off at the edge.
    const auto frame = Svg(
        size,
        fmt::format(
            R"(<rect x="6" y="6" width="{}" height="{}" rx="28" fill="#fff" stroke="{}" stroke-width="9" stroke-dasharray="20 20"/>)",
            size.x - 12, size.y - 12, coral));
    Object& gap = AddImage(parent, "Gap", frame, at);
    // The animator goes on the text's own object, so the question mark pulses while the frame
    // keeps still.
    Play(AddText(gap, "?", {}, size, {.size = size.y * 0.6f, .color = coral}).Owner(), Pulse("", 1.15f));
    return gap;
}

}  // namespace zendalo::content
