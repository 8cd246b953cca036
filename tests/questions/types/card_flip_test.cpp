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
const Sprite* FaceShown(const Object& card) {
    Animator& look = card.Get<Animator>();
    if (!look.IsIn("Up") && !look.IsIn("Found")) return nullptr;
    return ChildNamed(card, "Face")->Get<SpriteRenderer>().sprite.get();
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
        const Sprite* face = FaceShown(*card);
        if (!face) return;
        const auto known = std::ranges::find(faces, face->Bytes());
        if (known == faces.end()) {
            faces.push_back(face->Bytes());
            looks.push_back(ColoursOf(*face));
        }
        seen[card] = static_cast<int>(std::ranges::find(faces, face->Bytes()) - faces.begin());
    };
    const auto liesStill = [](const Object* card) { return FaceShown(*card) || card->Get<Animator>().IsIn("Down"); };
    const auto tap = [&](const Object* card) {
        const bool wasUp = FaceShown(*card);
        app.Tap(*card);
        app.WaitUntil("the card has turned", [&] {
            return !OpenQuestion() || (wasUp ? card->Get<Animator>().IsIn("Down") : FaceShown(*card) != nullptr);
        });
    };
    app.WaitUntil("the cards lie still", [&] { return std::ranges::all_of(cards, liesStill); });
    std::ranges::for_each(cards, see);
    while (OpenQuestion()) {
        const std::vector<int> order = Match(looks, orders);
        const auto wantedOf = [&](int kind) { return kind < std::ssize(order) ? orders[order[kind]].wanted : 0; };
        bool isDone = faces.size() == orders.size(), hasTurned = false;
        for (int kind = 0; kind < std::ssize(faces) && !hasTurned; ++kind) {
            std::vector<const Object*> up, down;
            for (const auto& [card, its] : seen) {
                if (its == kind) (FaceShown(*card) ? up : down).push_back(card);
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

/// Plays from whatever the child has left: a card waiting face up for its partner, or so many of a kind turned up.
void Play(Harness& app, CardFlipQManager& manager, bool errs) {
    const bool counts = manager.cardMode == CardMode::Count;
    if (errs && counts) return LetTheTimeRunOut(app, manager);
    if (counts) return TurnUpSoMany(app, manager);
    auto kinds = Kinds(manager);
    std::vector<Object*> waiting;  // Turned back again, which is not judged.
    for (const Ref<Object>& card : manager.GetCurDerivedQuestion().elementGOs) {
        if (card->tag != "True" && IsUp(&*card)) waiting.push_back(&*card);
    }
    Turn(app, waiting);
    if (errs) {
        const std::vector<Object*> loners = Pieces(manager, "False");
        if (kinds.size() >= 2) return Turn(app, {kinds[0][0], kinds[1][0]});
        if (!kinds.empty() && !loners.empty()) return Turn(app, {kinds[0][0], loners[0]});
    }
    for (const std::vector<Object*>& kind : kinds) Turn(app, kind);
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

}  // namespace
}  // namespace zendalo::testing
