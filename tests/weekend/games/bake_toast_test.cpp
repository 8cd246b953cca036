/*
 * Plays the toast game through its buttons and checks its pictures, its orders and its grading.
 * The helpers form one cycle: wait until a toast can be tapped, give a child time to react, tap it
 * or let it pass, then wait until it has gone. That cycle ends when the question has its point.
 * The tests read the manager's counters between these steps, so they rely on each toast being
 * handled just once.
 */
#include <fmt/core.h>

#include "weekend/games/bake_toast.h"

#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

constexpr double reactionSeconds = 0.5;

// The list is empty until the question has its point, so any entry means that no more toasts need
// waiting for.
bool IsGraded() { return !WeekendQHandler::Instance->pointList.empty(); }

const BakeToastEQObject& Toast(const BakeToastEQManager& game) { return *game.elementObject; }

// Both conditions are needed: a button that is live while the toast is still moving does not count
// as offered.
bool IsOffered(const BakeToastEQManager& game) {
    const BakeToastEQObject& toast = Toast(game);
    return toast.thisButton->interactable && toast.objectAnim->IsIn("Up");
}

/// Waits for the next toast that can be tapped, and looks at it as a child would. False once the game is graded.
bool WaitForToast(Harness& app, const BakeToastEQManager& game) {
    // Grading ends the wait too; after the last toast no other would come, and the wait would run
    // out its limit.
    app.WaitUntil("a toast is up", [&] { return IsOffered(game) || IsGraded(); }, 120);
    if (IsGraded()) return false;
    app.Wait(reactionSeconds);
    return true;
}

// Without this wait the next WaitForToast would find the same toast still up and handle it twice.
void WaitUntilGone(Harness& app, const BakeToastEQManager& game) {
    app.WaitUntil("the toast has gone", [&] { return !IsOffered(game); });
}

/// Taps the toasts of each order. A poor play lets the first two customers go without, and taps one wrong toast
/// for every customer.
void Play(Harness& app, BakeToastEQManager& game, bool errs, const Moment& onMoment) {
    std::set<int> erredFor;
    bool started = false, inMiddle = false;
    while (WaitForToast(app, game)) {
        const int customer = game.stepCount;
        if (!std::exchange(started, true)) onMoment("start");
        if (customer == 3 && !std::exchange(inMiddle, true)) onMoment("middle");
        const bool leftWithout = errs && customer <= WeekendQHandler::worstPoint;
        // A right toast is tapped unless this customer is to be left without. A wrong one is
        // tapped only in a poor play, and only when insert reports the customer as new, so later
        // wrong toasts for the same customer pass by.
        if (Toast(game).isAnswer ? !leftWithout : errs && erredFor.insert(customer).second)
            app.Tap(Toast(game).Owner());
        WaitUntilGone(app, game);
    }
    onMoment("end");
}

// Built at namespace scope, before the tests run; none of them calls Play by name.
const GamePlayerOf<BakeToastEQManager> player(Play);

/// What one customer asked for, when the order was shown.
struct Asked {
    bool isDouble;
    int wanted;
    std::vector<bool> tutorials;

    // Lets a whole level's list of orders be compared in one expectation.
    bool operator==(const Asked&) const = default;
};

/// The pixels of a picture that are near white: what is left of it to tell it by, once its colour is taken away.
std::vector<bool> LightParts(const Asset<Sprite>& sprite) {
    // All four bytes of a pixel must reach this value, so their order does not matter: 0xffe0f0ff
    // counts as light, 0xffdfffff does not.
    constexpr std::uint32_t light = 0xe0;
    std::vector<bool> parts;
    for (const std::uint32_t pixel : sprite->Pixels(0).pixels) {
        parts.push_back(std::ranges::all_of(std::array{24, 16, 8, 0},
                                            [&](int shift) { return (pixel >> shift & 0xff) >= light; }));
    }
    return parts;
}

// A child who cannot tell purple from navy, or red from green, must still tell one jam from another: any two jams that
// a customer is offered, and any two jars on the wall, differ in their light parts, not in their colour alone.
TEST(BakeToast, NoTwoJamsNorTwoJarsDifferByColourAlone) {
    Object root("game");
    BuildGame(root, "toast_shop", "jams");
    const std::vector<BakeToastEQManager*> games = root.FindAllBelow<BakeToastEQManager>();
    ASSERT_EQ(games.size(), 1u);
    const BakeToastEQManager& game = *games.front();
    std::set<int> offered;
    const Json orders = Json::Parse(game.textAsset);
    for (const auto& [key, list] : orders.AsObject()) {
        std::vector<Element> toasts;
        ReadJson(list, toasts);
        // Jams are gathered over all orders, and the set drops repeats, so the pairs below also
        // include jams from different orders.
        for (const Element& toast : toasts) offered.insert(toast.breadColorNum);
    }
    // Guards the pair loops, which would pass without comparing anything if few or no jams were
    // read.
    ASSERT_GE(offered.size(), 5u);
    std::vector<std::pair<std::string, Asset<Sprite>>> jams, jars;
    for (const int jam : offered) jams.emplace_back(fmt::format("jam {}", jam), game.jamColorSprite.at(jam));
    for (std::size_t i = 0; i < game.bottleSprites.size(); ++i)
        jars.emplace_back(fmt::format("jar {}", i), game.bottleSprites[i]);
    ASSERT_EQ(jars.size(), 5u);
    for (const auto* kind : {&jams, &jars}) {
        for (std::size_t i = 0; i < kind->size(); ++i) {
            const std::vector<bool> one = LightParts((*kind)[i].second);
            // Starting after i takes each pair once and never a picture with itself: five jars
            // give ten pairs.
            for (std::size_t j = i + 1; j < kind->size(); ++j) {
                const std::vector<bool> other = LightParts((*kind)[j].second);
                ASSERT_EQ(one.size(), other.size());
                std::size_t differing = 0;
                for (std::size_t p = 0; p < one.size(); ++p) differing += one[p] != other[p];
                // One pixel in a hundred must differ; a picture of 10000 pixels needs 100 that are
                // light in just one of the two.
                EXPECT_GE(differing, one.size() / 100) << (*kind)[i].first << " and " << (*kind)[j].first;
            }
        }
    }
}

TEST(BakeToast, EachLevelHasItsOrdersAndItsTutorials) {
    const struct {
        std::string level;
        std::vector<Asked> orders;
    } levels[] = {
        {"A",
         {{false, 3, {true, false}}, {false, 3, {true, false}}, {false, 4, {true, false}}, {false, 4, {true, false}}}},
        {"B", {{false, 3, {true, false}}, {false, 4, {true, false}}, {true, 5, {true, true}}, {true, 4, {true, true}}}},
        {"C",
         {{false, 3, {false, false}}, {true, 4, {false, false}}, {true, 5, {false, true}}, {true, 6, {false, true}}}},
    };
    for (const auto& [level, orders] : levels) {
        PlayingGame app("{recipe: toast_shop}", level);
        auto& game = app.Round<BakeToastEQManager>();
        std::vector<Asked> asked;
        for (int customer = 0; customer < BakeToastEQManager::customerCount; ++customer) {
            // The step, the customer's movement and a visible bubble must all agree, or the order
            // of the customer before could be read. The animators are indexed one higher than the
            // customers.
            app.WaitUntil("the order is shown", [&] {
                return game.stepCount == customer && game.charachterAnim.at(customer + 1)->GetBool("Move") &&
                       std::ranges::any_of(game.speechBubbleObject,
                                           [](const Ref<Object>& bubble) { return bubble->IsActive(); });
            });
            // The second speech bubble being active is what marks an order as double.
            asked.push_back({game.speechBubbleObject.at(1)->IsActive(),
                             game.correctMaxCount,
                             {game.tutorial.at(0)->IsActive(), game.tutorial.at(1)->IsActive()}});
            while (!game.isCorrect) {
                ASSERT_TRUE(WaitForToast(app, game));
                if (Toast(game).isAnswer) app.Tap(Toast(game).Owner());
                // The toast that completes the order is not waited out here; the wait for the next
                // order takes over.
                if (!game.isCorrect) WaitUntilGone(app, game);
            }
        }
        EXPECT_EQ(asked, orders) << level;
        FinishGame(app, false);
        EXPECT_EQ(StoredPoints(app), std::vector{0}) << level;
    }
}

TEST(BakeToast, AServedCustomerWaitsOutTheToastAndAWrongToastCountsNothing) {
    PlayingGame app("{recipe: toast_shop}", "B");
    auto& game = app.Round<BakeToastEQManager>();
    bool triedWrong = false;
    while (!game.isCorrect) {
        ASSERT_TRUE(WaitForToast(app, game));
        const int before = game.correctCount;
        // Only the first wrong toast is tapped. The count before the tap is also the index of the
        // next jam image to fill, so a wrong toast must leave that image short of full alpha,
        // while a first right one takes the count from 0 to 1 and fills image 0.
        if (!Toast(game).isAnswer && !std::exchange(triedWrong, true)) {
            app.Tap(Toast(game).Owner());
            EXPECT_EQ(game.correctCount, before);
            EXPECT_FALSE(game.correctJamUIImage.at(before)->color.a == 1);
        } else if (Toast(game).isAnswer) {
            app.Tap(Toast(game).Owner());
            EXPECT_EQ(game.correctCount, before + 1);
            EXPECT_EQ(game.correctJamUIImage.at(before)->color.a, 1);
        }
        if (!game.isCorrect) WaitUntilGone(app, game);
    }
    // Fails the test if the order was filled before any wrong toast came up, since the checks
    // above would then never have run.
    EXPECT_TRUE(triedWrong);
    EXPECT_EQ(game.correctCount, game.correctMaxCount);
    // Together the two waits place the start of the cheering between 3.5 and 5 seconds after the
    // last right tap.
    app.Wait(3.5);
    EXPECT_FALSE(game.Customer().IsIn("Cheering")) << "the customer left before the toast's time was up";
    app.Wait(1.5);
    EXPECT_TRUE(game.Customer().IsIn("Cheering"));
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 0);
}

TEST(BakeToast, ACustomerLeftWithoutFretsAtTheFifthToastAndTheLastToastIsThenOutOfReach) {
    PlayingGame app("{recipe: toast_shop}", "C");
    auto& game = app.Round<BakeToastEQManager>();
    for (int toast = 1; toast <= 4; ++toast) {
        ASSERT_TRUE(WaitForToast(app, game));
        // Read while the toast is up: the state stays 0 through four missed toasts, turns 1 at the
        // fifth and is 3 once the customer leaves.
        EXPECT_EQ(game.Customer().GetInteger("StateNum"), 0) << toast;
        WaitUntilGone(app, game);
    }
    ASSERT_TRUE(WaitForToast(app, game));
    EXPECT_EQ(game.Customer().GetInteger("StateNum"), 1);
    app.WaitUntil("the customer leaves", [&] { return game.Customer().GetInteger("StateNum") == 3; }, 60);
    EXPECT_EQ(game.eqHandler->incorrectAnswerCount, 1);
    EXPECT_FALSE(Toast(game).thisButton->interactable);
    // The button is already off, so this tap on a toast must not reach the count, whichever kind
    // of toast it is.
    app.Tap(Toast(game).Owner());
    EXPECT_EQ(game.correctCount, 0);
}

TEST(BakeToast, PlaysAreGradedAndAShopThatNobodyServesStillCloses) {
    ExpectGradedByMistakes("{recipe: toast_shop}", "A");
    ExpectUntouchedGameEnds("{recipe: toast_shop}", "C", 400);
}

}  // namespace
}  // namespace zendalo::testing
