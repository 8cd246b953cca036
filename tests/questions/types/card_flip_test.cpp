#include "questions/types/card_flip.h"

#include <ranges>

#include "runtime/animator.h"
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

/// Plays from whatever the child has left: a card waiting face up for its partner, or so many of a kind turned up.
void Play(Harness& app, CardFlipQManager& manager, bool errs) {
    const bool counts = manager.cardMode == CardMode::Count;
    auto kinds = Kinds(manager);
    if (errs && counts) return app.WaitUntil("time is up", [] { return !OpenQuestion(); }, 100);
    if (counts) {
        for (const std::vector<Object*>& kind : kinds) {
            std::vector<Object*> up, down;
            for (Object* card : kind) (IsUp(card) ? up : down).push_back(card);
            const int wanted = Wanted(kind), have = static_cast<int>(up.size());
            if (have > wanted) Turn(app, {up.begin() + wanted, up.end()});
            else Turn(app, {down.begin(), down.begin() + (wanted - have)});
        }
        return;
    }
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

}  // namespace
}  // namespace zendalo::testing
