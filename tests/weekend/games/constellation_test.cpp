#include "weekend/games/constellation.h"

#include "runtime/world.h"
#include "support/playing_game.h"

namespace zendalo::testing {
namespace {

using Star = ConstellationEQObject;

std::vector<Star*> Stars(const ConstellationEQManager& game) {
    std::vector<Star*> stars;
    for (const Ref<Star>& star : game.constellationEQObjectList) stars.push_back(&*star);
    return stars;
}

/// The stars that it still has to be linked to.
std::vector<Star*> LinksLeft(const Star& star) {
    std::vector<Star*> left;
    for (const Ref<Star>& other : star.ConnectableConstellationEQObjects) {
        if (other) left.push_back(&*other);
    }
    return left;
}

bool IsLinked(const Star& star, const Star& other) {
    const std::vector<Star*> left = LinksLeft(star);
    return std::ranges::find(left, &other) != left.end();
}

/// Waits until the step's stars are out and its hint has opened.
std::vector<Star*> WaitForStep(Harness& app, ConstellationEQManager& game) {
    app.WaitUntil("the hint opens", [&] { return game.hintPanelObject->IsActive(); });
    app.Wait(0.6);
    return Stars(game);
}

/// A point of the empty sky just beyond the star, away from the others.
Vec2 InTheDark(const Star& star) {
    const Vec2 skyCentre = Vec2(210, -100) / Canvas::unitsPerWorldUnit, at = Harness::CentreOf(star.Owner());
    return at + glm::normalize(at - skyCentre);
}

void CloseHint(Harness& app, const ConstellationEQManager& game) {
    app.Tap(*game.hintPanelObject);
    app.Wait(0.2);
}

/// Presses on the first star, moves through the others in straight lines, and lets go. `onMove` is told after each
/// move.
void Stroke(
    Harness& app, const std::vector<const Star*>& stars, std::optional<Vec2> releaseAt = {},
    const std::function<void()>& onMove = [] {}) {
    app.Press(Harness::CentreOf(stars.at(0)->Owner()));
    for (std::size_t i = 1; i < stars.size(); ++i) {
        app.MoveTo(Harness::CentreOf(stars[i]->Owner()), 0.35);
        onMove();
    }
    if (releaseAt) app.MoveTo(*releaseAt);
    app.Release();
    app.Wait(0.1);
}

/// Draws every link left, each stroke starting at a star with an odd number of them if there is one. The middle is
/// when half of the lines are drawn, with the pointer still down.
void DrawAll(Harness& app, const ConstellationEQManager& game, const Moment& onMoment) {
    const auto hasLinks = [](const Star* star) { return !LinksLeft(*star).empty(); };
    std::vector<Star*> stars = Stars(game);
    int linksLeft = 0;
    for (const Star* star : stars) linksLeft += star->connectableConstellationEQObjectsCount;
    const int half = linksLeft / 4;
    bool isPastMiddle = false;
    const auto noteMiddle = [&] {
        int left = 0;
        for (const Star* star : stars) left += star->connectableConstellationEQObjectsCount;
        if (left / 2 <= half && !std::exchange(isPastMiddle, true)) onMoment("middle");
    };
    while (std::ranges::any_of(stars, hasLinks)) {
        std::ranges::stable_sort(stars, std::greater{}, [](const Star* star) { return LinksLeft(*star).size() % 2; });
        std::vector<const Star*> path{*std::ranges::find_if(stars, hasLinks)};
        // Plan the walk on a copy of what is left, since the scene changes only as the stroke is drawn.
        std::map<const Star*, std::vector<Star*>> left;
        for (Star* star : stars) left[star] = LinksLeft(*star);
        while (!left[path.back()].empty()) {
            const Star* from = path.back();
            Star* to = left[from].front();
            std::erase(left[from], to);
            std::erase(left[to], from);
            path.push_back(to);
        }
        Stroke(app, path, {}, noteMiddle);
    }
}

/// Whether the step's stars can be drawn: the child may have closed the hint already.
bool AreStarsOpen(const ConstellationEQManager& game) {
    return game.hintButton->IsActive() && std::ranges::any_of(Stars(game), [](const Star* star) {
               return !LinksLeft(*star).empty() && star->thisCollider->IsEnabled();
           });
}

/// Draws what is left of the step, from wherever the child has left it: the hint open or closed, some links drawn.
void PlayConstellation(Harness& app, ConstellationEQManager& game, bool errs, const Moment& onMoment) {
    app.WaitUntil("the hint opens", [&] {
        return game.hintPanelObject->IsActive() || (AreStarsOpen(game) && game.hintButton->IsActive());
    });
    app.Wait(0.6);  // Past the moment the hint opens by itself.
    const std::vector<Star*> stars = Stars(game);
    onMoment("start");
    if (game.hintPanelObject->IsActive()) CloseHint(app, game);
    for (int i = 0; errs && i < WeekendQHandler::worstPoint; ++i) {
        // A line to a star that it may not be linked to, or, in a triangle, one let go in the dark.
        const Star& from = *stars[0];
        const auto stranger =
            std::ranges::find_if(stars, [&](const Star* star) { return star != &from && !IsLinked(from, *star); });
        if (stranger == stars.end()) Stroke(app, {&from}, InTheDark(from));
        else Stroke(app, {&from, *stranger});
    }
    DrawAll(app, game, onMoment);
    app.Wait(0.6);
    onMoment("end");
}

const GamePlayerOf<ConstellationEQManager> player(PlayConstellation);

TEST(Constellation, TheHintOpensAtEachStepAndKeepsTheStarsFromBeingPressed) {
    PlayingGame app("{recipe: join_the_stars}");
    auto& game = app.Round<ConstellationEQManager>();
    const std::vector<Star*> stars = WaitForStep(app, game);
    EXPECT_TRUE(game.hintButton->IsActive());
    EXPECT_FALSE(stars[0]->thisCollider->IsEnabled());
    app.Tap(Harness::CentreOf(stars[0]->Owner()));
    EXPECT_FALSE(stars[0]->isSelected);

    CloseHint(app, game);
    EXPECT_FALSE(game.hintPanelObject->IsActive());
    app.Press(Harness::CentreOf(stars[0]->Owner()));
    app.Step();
    EXPECT_TRUE(stars[0]->isSelected);
    EXPECT_EQ(game.lineList.size(), 1);
    app.Release();
    app.Step();
    EXPECT_TRUE(game.lineList.empty());
}

TEST(Constellation, AStrokeGoesOnFromStarToStarUntilAStarThatMayNotBeLinked) {
    PlayingGame app("{recipe: join_the_stars}", "B");
    auto& game = app.Round<ConstellationEQManager>();
    const std::vector<Star*> stars = WaitForStep(app, game);
    CloseHint(app, game);
    // Along two links, then back over the star just left, whose link is drawn already.
    Star& a = *stars[0];
    Star& b = *LinksLeft(a).at(0);
    Star* c = nullptr;
    for (Star* candidate : LinksLeft(b)) {
        if (candidate != &a) c = candidate;
    }
    ASSERT_NE(c, nullptr);
    const int aLinks = a.connectableConstellationEQObjectsCount;
    Stroke(app, {&a, &b, c, &b});

    EXPECT_FALSE(IsLinked(a, b));
    EXPECT_FALSE(IsLinked(b, *c));
    EXPECT_EQ(a.connectableConstellationEQObjectsCount, aLinks - 1);
    EXPECT_EQ(a.isEndPoint, aLinks == 1);
    EXPECT_EQ(game.lineList.size(), 2);  // The line that followed the pointer back is gone.
    EXPECT_TRUE(std::ranges::none_of(stars, [](const Star* star) { return star->isSelected; }));

    // A line to a star that it may not be linked to ends the stroke; so does letting go in the dark.
    // The nearest, so that no other star lies on the way.
    const Star* stranger = nullptr;
    const auto distance = [&](const Star* star) { return glm::distance(star->lineZposSetting, c->lineZposSetting); };
    for (const Star* star : stars) {
        if (star != c && !star->isEndPoint && !IsLinked(*c, *star) &&
            (!stranger || distance(star) < distance(stranger)))
            stranger = star;
    }
    if (stranger && !c->isEndPoint) {
        Stroke(app, {c, stranger});
        EXPECT_EQ(game.lineList.size(), 2);
    }
    Stroke(app, {c}, InTheDark(*c));
    EXPECT_EQ(game.lineList.size(), 2);
    EXPECT_TRUE(StoredPoints(app).empty());
}

TEST(Constellation, AFinishedStepIsGradedAfterItsPictureAndTheNextBeginsAfterTheRobot) {
    PlayingGame app("{recipe: join_the_stars}", "C");
    auto& game = app.Round<ConstellationEQManager>();
    const std::vector<Star*> stars = WaitForStep(app, game);
    CloseHint(app, game);
    DrawAll(app, game, [](const std::string&) {});
    const double finished = Now();
    EXPECT_TRUE(std::ranges::all_of(stars, [](const Star* star) { return star->isEndPoint; }));
    EXPECT_TRUE(game.questionAnimator->GetBool("correct"));

    app.WaitUntil("the point", [&] { return !StoredPoints(app).empty(); });
    EXPECT_NEAR(Now() - finished, 3, 0.25);  // The stroke was let go a little after its last link.
    EXPECT_TRUE(game.lineList.empty());
    const double pointed = Now();
    app.WaitUntil("the next step's stars", [&] { return game.constellationEQObjectList.size() > 0; });
    EXPECT_NEAR(Now() - pointed, 5.5, 0.1);
    app.WaitUntil("its hint", [&] { return game.hintPanelObject->IsActive(); });
    EXPECT_NEAR(Now() - pointed, 6, 0.1);
}

TEST(Constellation, NoStrokeCostsAStar) { ExpectNoMistakeCounts("{recipe: join_the_stars}", "B"); }

}  // namespace
}  // namespace zendalo::testing
