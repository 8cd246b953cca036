#include "questions/types/card_flip.h"

#include <fmt/core.h>

#include <numeric>
#include <ranges>

#include "runtime/animator.h"
#include "runtime/sprite.h"
#include "runtime/visuals.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

/// The cards by tag, without those that are paired already or have no partner.
std::vector<std::vector<Object*>> Kinds(const QuestionManager& manager) {
    std::map<std::string, std::vector<Object*>> byTag;
    for (const Ref<Object>& card : manager.GetCurDerivedQuestion().elementGOs) byTag[card->tag].push_back(&*card);
    std::vector<std::vector<Object*>> kinds;
    for (const auto& [tag, cards] : byTag) {
        if (tag != "True" && tag != "False") kinds.push_back(cards);
    }
    return kinds;
}

void Turn(Harness& app, const std::vector<Object*>& cards) {
    for (const Object* card : cards) {
        app.Tap(*card);
        app.Wait(0.25);
    }
}

bool LiesFaceDown(const Object* card) { return card->Get<Animator>().IsIn("Down"); }
bool IsUp(const Object* card) { return card->Get<CardFlipQObject>().isSelected; }
/// How many of the kind are wanted: one card of it tells, and the others say 0.
int Wanted(const std::vector<Object*>& kind) {
    return std::ranges::max(
        kind | std::views::transform([](const Object* card) { return card->Get<CardFlipQObject>().cardCount; }));
}

const Object* ChildNamed(const Object& parent, std::string_view name) {
    const std::vector<Object*> children = parent.Children();
    const auto found = std::ranges::find(children, name, &Object::name);
    return found == children.end() ? nullptr : *found;
}

/// The face picture of a card that lies face up and still, as the child sees it; null while it lies face down or
/// turns.
Asset<Sprite> FaceShown(const Object& card) {
    Animator& look = card.Get<Animator>();
    if (!look.IsIn("Up") && !look.IsIn("Found")) return nullptr;
    return ChildNamed(card, "Face")->Get<SpriteRenderer>().sprite;
}

bool LiesStill(const Object* card) { return FaceShown(*card) || card->Get<Animator>().IsIn("Down"); }

/// Taps a card, and waits until it lies the other way up; or, for one turned back, until the step is over.
void TurnOver(Harness& app, const Object& card) {
    const bool wasUp = FaceShown(card) != nullptr;
    app.Tap(card);
    app.WaitUntil("the card has turned", [&] {
        return wasUp ? !OpenQuestion() || card.Get<Animator>().IsIn("Down") : FaceShown(card) != nullptr;
    });
}

/// How often each colour, in eight shades a channel, fills a picture's opaque pixels.
using Colours = std::map<std::uint32_t, double>;

Colours ColoursOf(const Sprite& sprite) {
    constexpr std::uint32_t opaque = 0x80000000, shades = 0x00e0e0e0;
    const Picture picture = sprite.Pixels(0);
    Colours colours;
    double total = 0;
    for (const std::uint32_t pixel : picture.pixels) {
        if (pixel < opaque) continue;
        colours[pixel & shades] += 1;
        total += 1;
    }
    for (auto& [colour, share] : colours) share /= total;
    return colours;
}

double Likeness(const Colours& one, const Colours& other) {
    double shared = 0;
    for (const auto& [colour, share] : one) {
        if (const auto match = other.find(colour); match != other.end()) shared += std::min(share, match->second);
    }
    return shared;
}

/// One of the orders beside the cards: so many of a thing, drawn that many times.
struct Order {
    Colours thing;
    int wanted = 0;
};

std::vector<Order> OrdersOf(const QuestionManager& manager) {
    std::vector<Order> orders;
    for (const Object* sample : ChildNamed(manager.GetCurDerivedQuestion().Owner(), "Example")->Children()) {
        Order order;
        for (const Object* part : sample->Children()) {
            if (part->name != "Thing" || !part->IsActive()) continue;
            if (order.wanted++ == 0) order.thing = ColoursOf(*part->Get<Image>().sprite);
        }
        if (sample->IsActive() && order.wanted > 0) orders.push_back(std::move(order));
    }
    if (orders.empty()) throw std::runtime_error("no order is in sight");
    return orders;
}

/// The order that each face seen so far answers, as a child matches the pictures: no two faces to one order, and
/// the pictures as alike as they can be over all the faces.
std::vector<int> Match(const std::vector<Colours>& faces, const std::vector<Order>& orders) {
    std::vector<int> choice(orders.size());
    std::iota(choice.begin(), choice.end(), 0);
    std::vector<int> best;
    double bestLikeness = -1;
    do {
        double likeness = 0;
        for (std::size_t face = 0; face < faces.size() && face < choice.size(); ++face)
            likeness += Likeness(faces[face], orders[choice[face]].thing);
        if (likeness > bestLikeness) {
            bestLikeness = likeness;
            best.assign(choice.begin(), choice.begin() + std::min(faces.size(), choice.size()));
        }
    } while (std::ranges::next_permutation(choice).found);
    return best;
}

/// Count mode. The cards lie face down, and the child turns them up one by one and remembers what each showed; one
/// of a kind that has enough up already goes back down. Cards that the child left face up are seen for what they are.
void TurnUpSoMany(Harness& app, const QuestionManager& manager) {
    const std::vector<Order> orders = OrdersOf(manager);
    std::vector<Object*> cards;
    for (const Ref<Object>& card : manager.GetCurDerivedQuestion().elementGOs) cards.push_back(&*card);
    std::vector<std::string_view> faces;  // By kind: each face that the child has told apart.
    std::vector<Colours> looks;
    std::map<const Object*, int> seen;  // Each card's kind.
    const auto see = [&](const Object* card) {
        const Asset<Sprite> face = FaceShown(*card);
        if (!face) return;
        const auto known = std::ranges::find(faces, face->Bytes());
        if (known == faces.end()) {
            faces.push_back(face->Bytes());
            looks.push_back(ColoursOf(*face));
        }
        seen[card] = static_cast<int>(std::ranges::find(faces, face->Bytes()) - faces.begin());
    };
    const auto tap = [&](const Object* card) { TurnOver(app, *card); };
    app.WaitUntil("the cards lie still", [&] { return std::ranges::all_of(cards, LiesStill); });
    std::ranges::for_each(cards, see);
    while (OpenQuestion()) {
        const std::vector<int> order = Match(looks, orders);
        const auto wantedOf = [&](int kind) { return kind < std::ssize(order) ? orders[order[kind]].wanted : 0; };
        bool isDone = faces.size() == orders.size(), hasTurned = false;
        for (int kind = 0; kind < std::ssize(faces) && !hasTurned; ++kind) {
            std::vector<const Object*> up, down;
            // In the cards' order on the board, as the child sees them, and never by where they lie in memory.
            for (const Object* card : cards) {
                if (const auto its = seen.find(card); its != seen.end() && its->second == kind)
                    (FaceShown(*card) ? up : down).push_back(card);
            }
            const int wanted = wantedOf(kind), have = std::ssize(up);
            isDone &= have == wanted;
            if (have > wanted) tap(up.back()), hasTurned = true;
            else if (have < wanted && !down.empty()) tap(down.front()), hasTurned = true;
        }
        if (hasTurned) continue;
        const auto unknown = std::ranges::find_if(cards, [&](const Object* card) { return !seen.contains(card); });
        if (isDone || unknown == cards.end()) return;
        tap(*unknown);
        see(*unknown);
        if (OpenQuestion() && !seen.contains(*unknown)) throw std::runtime_error("a card turned up shows nothing");
    }
}

/// The faces that the child has seen in a step, by the place of their card on the screen.
struct Memory {
    static constexpr float nearby = 0.1f;

    const DerivedQuestion* step = nullptr;
    bool wasShown = false;  ///< The faces were in view when the child last looked.
    std::vector<std::pair<Vec2, Asset<Sprite>>> faces;

    Asset<Sprite> At(Vec2 place) const {
        const auto face = std::ranges::find_if(faces, [&](const auto& seen) { return Near(seen.first, place); });
        return face == faces.end() ? nullptr : face->second;
    }
    void Note(Vec2 place, Asset<Sprite> face) {
        std::erase_if(faces, [&](const auto& seen) { return Near(seen.first, place); });
        faces.emplace_back(place, std::move(face));
    }
    static bool Near(Vec2 one, Vec2 other) { return glm::distance(one, other) < nearby; }
};

Memory& Remembered() {
    static Memory memory;
    return memory;
}

/// A pairs step shows all its faces before it takes answers, and the child takes them in while they are in full view.
void Remember(const CardFlipQManager& manager) {
    if (manager.cardMode == CardMode::Count) return;
    const DerivedQuestion& step = manager.GetCurDerivedQuestion();
    const Object* shown = ChildNamed(step.Owner(), "Explanation");
    Memory& memory = Remembered();
    const bool isShown = shown && shown->IsActive();
    if (isShown && (memory.step != &step || !memory.wasShown)) memory = {.step = &step};
    memory.wasShown = isShown;
    if (!isShown) return;
    for (const Object* card : shown->Children()) {
        if (card->name == "Card" && card->IsActive() && card->localScale.x > 0.99f)
            memory.Note(Harness::CentreOf(*card), card->Get<Image>().sprite);
    }
}

const WatcherOf<CardFlipQManager> watcher(Remember);

/// Pairs mode. The child turns up the pairs that it remembers, and cards that it does not remember one by one, each
/// followed by its partner if it knows where that is. A card that the child left waiting face up is turned back.
void FindThePairs(Harness& app, const CardFlipQManager& manager, bool errs) {
    const DerivedQuestion& step = manager.GetCurDerivedQuestion();
    std::vector<Object*> cards;
    for (const Ref<Object>& card : step.elementGOs) cards.push_back(&*card);
    app.WaitUntil("the cards lie still", [&] { return std::ranges::all_of(cards, LiesStill); });
    Memory& memory = Remembered();
    if (memory.step != &step) memory = {.step = &step};
    const auto faceOf = [&](const Object* card) {
        const Asset<Sprite> shown = FaceShown(*card);
        if (shown) memory.Note(Harness::CentreOf(*card), shown);
        return shown ? shown : memory.At(Harness::CentreOf(*card));
    };
    const auto isLike = [&](const Object* card, const Asset<Sprite>& face) {
        const Asset<Sprite> its = faceOf(card);
        return its && its->Bytes() == face->Bytes();
    };
    const auto turnUp = [&](const Object* card) {
        TurnOver(app, *card);
        faceOf(card);
    };
    while (OpenQuestion()) {
        std::vector<const Object*> up, down;
        for (const Object* card : cards) (FaceShown(*card) ? up : down).push_back(card);
        const auto partnerOf = [&](const Object* card, const std::vector<const Object*>& among) -> const Object* {
            const Asset<Sprite> face = faceOf(card);
            const auto partner = std::ranges::find_if(
                among, [&](const Object* other) { return other != card && face && isLike(other, face); });
            return partner == among.end() ? nullptr : *partner;
        };
        // Found pairs lie face up together; a card alone face up waits, and turning it back is not judged.
        if (const auto waiting = std::ranges::find_if(up, [&](const Object* card) { return !partnerOf(card, up); });
            waiting != up.end()) {
            TurnOver(app, **waiting);
            continue;
        }
        std::vector<const Object*> known, unknown;
        for (const Object* card : down) (faceOf(card) ? known : unknown).push_back(card);
        if (errs) {
            // Two cards that do not match.
            for (const Object* card : known) {
                const auto other =
                    std::ranges::find_if(known, [&](const Object* other) { return !isLike(other, faceOf(card)); });
                if (other == known.end()) continue;
                TurnOver(app, *card);
                TurnOver(app, **other);
                return;
            }
        }
        if (const auto pair = std::ranges::find_if(known, [&](const Object* card) { return partnerOf(card, known); });
            pair != known.end()) {
            const Object* partner = partnerOf(*pair, known);
            turnUp(*pair);
            turnUp(partner);
            continue;
        }
        if (unknown.empty()) throw std::runtime_error("only cards without a partner are left, and the step goes on");
        turnUp(unknown.front());
        const Object* partner = partnerOf(unknown.front(), known);
        if (!partner && unknown.size() > 1) partner = unknown[1];
        if (partner) turnUp(partner);
        if (errs) return;
    }
}

/// Plays from whatever the child has left: a card waiting face up for its partner, or so many of a kind turned up.
void Play(Harness& app, CardFlipQManager& manager, bool errs) {
    const bool counts = manager.cardMode == CardMode::Count;
    if (errs && counts) return LetTheTimeRunOut(app, manager);
    if (counts) return TurnUpSoMany(app, manager);
    FindThePairs(app, manager, errs);
}

const PlayerOf<CardFlipQManager> player(Play);

/// The pairs recipe sets no timer, so this does what one does when it runs out.
void TimeOut(Harness& app) {
    OpenQuestion()->OnIncorrectAnswer();
    WaitForQuestion(app);
    app.Step();
}

TEST(CardFlip, AMismatchKeepsTheFoundPairsUnlessTheGameStartsOver) {
    for (const bool startsOver : {false, true}) {
        SCOPED_TRACE(startsOver);
        Playing app(startsOver ? "{recipe: find_the_pairs, theme: toys, start_over: true}"
                               : "{recipe: find_the_pairs, theme: toys}",
                    "B");
        const auto pairs = Kinds(*OpenQuestion());
        Turn(app, {pairs[2][0], pairs[2][0]});  // Turned back, and not judged.
        Turn(app, pairs[0]);
        Turn(app, {pairs[1][0], pairs[2][0], pairs[1][1]});
        WaitForQuestion(app);
        app.Step();

        EXPECT_EQ(LiesFaceDown(pairs[0][0]), startsOver);
        EXPECT_TRUE(std::ranges::all_of(pairs[1], LiesFaceDown));
        EXPECT_EQ(Kinds(*OpenQuestion()).size(), startsOver ? 3 : 2);
        FinishQuestion(app, false);
        ASSERT_EQ(app.StoredSteps().size(), 3);
        EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 1);
    }
}

TEST(CardFlip, TheWaitingCardIsForgottenAtATimeOutAndLonersNeverPair) {
    Playing app("{recipe: find_the_pairs, theme: toys}", "B");
    CardFlipQManager& manager = *CardFlipQManager::Instance;
    Turn(app, {Kinds(manager)[1][0]});
    TimeOut(app);
    for (int step = 0; step < 2; ++step) {
        Play(app, manager, false);
        WaitForQuestion(app);
    }
    Turn(app, Pieces(manager, "False"));
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().at(0).incorrectAnswerCount, 1);
    EXPECT_EQ(app.StoredSteps().at(2).incorrectAnswerCount, 1);
}

TEST(CardFlip, TheCountsMustBeMetExactlyAndStartAgainAfterATimeOut) {
    Playing app("{recipe: turn_up_so_many, theme: fruit}");
    const auto kinds = Kinds(*OpenQuestion());
    Turn(app, {kinds[0][0]});
    Play(app, *CardFlipQManager::Instance, true);
    WaitForQuestion(app);

    Turn(app, {kinds[0].begin(), kinds[0].begin() + Wanted(kinds[0]) + 1});
    Turn(app, {kinds[1].begin(), kinds[1].begin() + Wanted(kinds[1])});
    ASSERT_TRUE(OpenQuestion());
    Turn(app, {kinds[0][0]});
    EXPECT_FALSE(OpenQuestion());
    FinishQuestion(app, false);
    EXPECT_EQ(app.StoredSteps().size(), 2);
}

TEST(CardFlip, ThePlayerTurnsUpSoManyByWhatTheFacesShowAndTurnsBackWhatIsNotWanted) {
    const char* const themes[] = {"safari",  "sea",   "farm",  "woodland", "birds",      "fruit", "kitchen",
                                  "clothes", "bugs",  "sky",   "treats",   "vegetables", "toys",  "vehicles",
                                  "sports",  "music", "tools", "home",     "garden",     "school"};
    long turnedUpInAll = 0, wantedInAll = 0;
    for (std::size_t i = 0; i < std::size(themes); ++i) {
        const std::string level(1, "ABC"[i % 3]);
        SCOPED_TRACE(std::string(themes[i]) + " " + level);
        Playing app(fmt::format("{{recipe: turn_up_so_many, theme: {}}}", themes[i]).c_str(), level);
        std::set<const Object*> turnedUp;
        std::map<const DerivedQuestion*, int> wanted;  // By step.
        app.onFrame = [&](double) {
            const Ref<CardFlipQManager>& manager = CardFlipQManager::Instance;
            if (!manager || manager->GetCurDerivedQuestion().phase != QuestionPhase::Question) return;
            for (const std::vector<Object*>& kind : Kinds(*manager)) {
                for (const Object* card : kind) {
                    if (IsUp(card)) turnedUp.insert(card);
                }
            }
            if (int& sum = wanted[&manager->GetCurDerivedQuestion()]; sum == 0) {
                for (const std::vector<Object*>& kind : Kinds(*manager)) sum += Wanted(kind);
            }
        };
        FinishQuestion(app, false);
        for (const UserDerivedQuestionData& step : app.StoredSteps()) EXPECT_EQ(step.incorrectAnswerCount, 0);
        turnedUpInAll += std::ssize(turnedUp);
        for (const int sum : wanted | std::views::values) wantedInAll += sum;
    }
    // A child who cannot see through the backs turns up cards that are not wanted.
    EXPECT_GT(turnedUpInAll, wantedInAll);
}

TEST(CardFlip, ThePairsPlayerFindsThePairsItSawShownAndErrsOnlyWhenItLookedAway) {
    for (const char* level : {"A", "B", "C"}) {
        for (const bool errs : {false, true}) {
            SCOPED_TRACE(std::string(level) + (errs ? " erring" : ""));
            Playing app("{recipe: find_the_pairs, theme: sea, start_over: true}", level);
            FinishQuestion(app, errs);
            for (const UserDerivedQuestionData& step : app.StoredSteps()) EXPECT_EQ(step.incorrectAnswerCount, errs);
        }
    }
    // Here the child looks away until the cards take answers, and has to find the faces by turning them up.
    Playing app("{recipe: find_the_pairs, theme: sea}", "C");
    CardFlipQManager& manager = *CardFlipQManager::Instance;
    Play(app, manager, false);
    app.WaitUntil("the first step is solved", [&] { return !app.StoredSteps().empty(); });
    app.WaitUntil("the next step takes answers", [] { return OpenQuestion() != nullptr; });
    for (int attempt = 0; attempt < 20 && app.StoredSteps().size() < 2; ++attempt) {
        Play(app, manager, false);
        app.WaitUntil("the attempt has had its outcome",
                      [&] { return OpenQuestion() || app.StoredSteps().size() == 2; });
    }
    ASSERT_EQ(app.StoredSteps().size(), 2);
    EXPECT_EQ(app.StoredSteps()[0].incorrectAnswerCount, 0);
    EXPECT_GT(app.StoredSteps()[1].incorrectAnswerCount, 0);
}

}  // namespace
}  // namespace zendalo::testing
