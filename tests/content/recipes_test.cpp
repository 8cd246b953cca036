#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include "kit/order_stories.h"
#include "kit/question_kit.h"
#include "kit/ui.h"
#include "media/art.h"
#include "questions/types/polymorph.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using namespace content;

/// Those that bring their own content.
const std::set<std::string> unthemed{"first_and_then", "clear_the_strays", "find_the_parts", "draw_a_picture"};

std::vector<std::string> ThemeNames() {
    std::vector<std::string> names;
    for (const auto& [name, theme] : Yaml::LoadTable("resources/themes")) names.push_back(name);
    return names;
}

/// A question's template, as the builder makes it: all three levels of it.
void Build(const std::string& question, const std::string& seed = "") {
    Brief brief{"meadow", {"arte"}, Yaml::Parse(question, "lesson.yaml"), Random(seed.empty() ? question : seed)};
    MakeTemplate("question", [&](Object& root) { QuestionKit::Build(root, brief); });
}

TEST(Recipes, EveryThemedOneMakesItsPuzzlesOfEveryTheme) {
    OpenWorkshop();
    const std::vector<std::string> themes = ThemeNames();
    ASSERT_GE(themes.size(), 20u);
    std::vector<std::string> failures;
    int built = 0;
    for (const auto& [recipe, build] : QuestionRecipe::All()) {
        if (unthemed.contains(recipe)) continue;
        for (const std::string& theme : themes) {
            try {
                Build(fmt::format("{{recipe: {}, theme: {}}}", recipe, theme));
                ++built;
            } catch (const std::exception& error) {
                failures.push_back(fmt::format("{} with {}: {}", recipe, theme, error.what()));
            }
        }
    }
    EXPECT_THAT(failures, ::testing::IsEmpty());
    EXPECT_GE(built + failures.size(), 40 * themes.size());  // Every recipe was found.
}

// The recipes refuse, as they build, a puzzle with no fair answer or two: an order that could run another way, blocks
// that are each other's flipped copies, a board with no single solution. No seed may bring one out.
TEST(Recipes, EveryOneMakesAFairPuzzleForManySeeds) {
    OpenWorkshop();
    const std::vector<std::string> themes = ThemeNames();
    std::vector<std::string> failures;
    for (const auto& [recipe, build] : QuestionRecipe::All()) {
        for (int seed = 0; seed < 12; ++seed) {
            const std::string& theme = themes.at((seed * 7 + recipe.size()) % themes.size());
            const std::string question = unthemed.contains(recipe)
                                             ? fmt::format("{{recipe: {}}}", recipe)
                                             : fmt::format("{{recipe: {}, theme: {}}}", recipe, theme);
            try {
                Build(question, fmt::format("story/{} {}", seed + 1, seed % 8));
            } catch (const std::exception& error) {
                failures.push_back(fmt::format("{} with seed {}: {}", question, seed, error.what()));
            }
        }
    }
    EXPECT_THAT(failures, ::testing::IsEmpty());
}

TEST(Recipes, ThemesHoldWhatTheRecipesCountOn) {
    OpenWorkshop();
    for (const std::string& name : ThemeNames()) {
        SCOPED_TRACE(name);
        const Theme theme(name);
        EXPECT_GE(theme.things.size(), 8u);
        EXPECT_GE(theme.alike.size(), 3u);
        const std::set<std::string> things(theme.things.begin(), theme.things.end());
        EXPECT_EQ(things.size(), theme.things.size()) << "a thing is listed twice";
        for (const auto& [one, other] : theme.alike) {
            EXPECT_NE(one, other);
            // Things are meant to be told apart at a glance, which a look-alike pair is not.
            EXPECT_FALSE(things.contains(one) && things.contains(other)) << one << " and " << other;
        }
    }
}

/// What each step shows, drawn by that seed, in the question that is that turn of the recipe in the course: the names
/// of its pictures, in no particular order; only those of the objects called `named`, if it is given.
std::vector<std::multiset<std::string>> PuzzleOf(const std::string& recipe, const std::string& seed, int turn = 0,
                                                 int turns = 1, const std::string& named = "") {
    Brief brief{"meadow", {"arte"}, Yaml::Parse("{recipe: " + recipe + "}", "lesson.yaml"), Random(seed), turn, turns};
    Object root("question");
    QuestionKit::Build(root, brief);
    std::vector<std::multiset<std::string>> steps;
    const std::function<void(Object&, std::multiset<std::string>&)> collect = [&](Object& object, auto& pictures) {
        const Image* image = object.Find<Image>();
        if (image && image->sprite && (named.empty() || object.name == named)) pictures.insert(image->sprite->name);
        for (Object* child : object.Children()) collect(*child, pictures);
    };
    for (Object* step : root.Child(0).Children()) {  // The manager's.
        if (step->name.starts_with("Step ")) collect(*step, steps.emplace_back());
    }
    return steps;
}

/// For each step of a question: the sprites of its cards' faces, and whether a picture on them is one of `pale`.
std::vector<std::pair<std::set<std::string>, bool>> CardsOf(const std::string& question, const std::string& seed,
                                                            const std::set<std::string>& pale) {
    Brief brief{"meadow", {"arte"}, Yaml::Parse(question, "lesson.yaml"), Random(seed)};
    Object root("question");
    QuestionKit::Build(root, brief);
    std::vector<std::pair<std::set<std::string>, bool>> steps;
    const std::function<void(Object&, bool&)> findPale = [&](Object& object, bool& found) {
        if (const Image* image = object.Find<Image>(); image && image->sprite)
            found |= pale.contains(image->sprite->name);
        for (Object* child : object.Children()) findPale(*child, found);
    };
    const std::function<void(Object&, std::pair<std::set<std::string>, bool>&)> collect = [&](Object& object,
                                                                                              auto& cards) {
        if (object.name == "Face") {
            cards.first.insert(object.Get<Image>().sprite->name);
            findPale(object, cards.second);
        }
        for (Object* child : object.Children()) collect(*child, cards);
    };
    for (Object* step : root.Child(0).Children()) {
        if (step->name.starts_with("Step ")) collect(*step, steps.emplace_back());
    }
    return steps;
}

// A pale cloud, a white rabbit or a swan vanishes on a white card. Its step puts all its cards on one other backing, so
// that no card stands out by its colour; the other steps keep white cards, and a cut-out tile, which brings its own
// sky, is no reason to move.
TEST(Backings, AStepWithAPictureThatVanishesOnWhiteHasAllItsCardsOnOneOtherBacking) {
    OpenWorkshop();
    std::set<std::string> pale;
    for (const char* thing : {"cloud", "rabbit", "swan"}) {
        for (const float size : {288.f, 384.f}) pale.insert(Noto(thing, size)->name);
    }
    const std::string whiteCard = CardSprite(white)->name;
    for (const auto& [question, paleOnes] : {std::pair{"{recipe: small_to_large, theme: sky}", true},
                                             {"{recipe: match_them_up, theme: farm}", true},
                                             {"{recipe: missing_piece, theme: sky}", false}}) {
        SCOPED_TRACE(question);
        int paleSteps = 0, otherSteps = 0;
        for (const char* seed : {"a", "b", "c", "d", "e", "f"}) {
            for (const auto& [faces, isPale] : CardsOf(question, seed, pale)) {
                ASSERT_EQ(faces.size(), 1u) << seed;
                EXPECT_EQ(*faces.begin() == whiteCard, !(isPale && paleOnes)) << seed;
                ++(isPale ? paleSteps : otherSteps);
            }
        }
        if (paleOnes) EXPECT_GT(paleSteps, 0);
        EXPECT_GT(otherSteps, 0);
    }
}

TEST(Recipes, ThoseWithoutAThemeDrawTheirPuzzlesFromTheSeed) {
    OpenWorkshop();
    for (const char* recipe : {"clear_the_strays", "find_the_parts"}) {
        SCOPED_TRACE(recipe);
        const auto one = PuzzleOf(recipe, "story/20 3"), other = PuzzleOf(recipe, "story/41 5");
        ASSERT_EQ(one.size(), other.size());
        EXPECT_EQ(one, PuzzleOf(recipe, "story/20 3"));
        // A lesson that uses the recipe again shows almost nothing that an earlier one did, and no step of a
        // question repeats another.
        int same = 0;
        for (std::size_t i = 0; i < one.size(); ++i) same += one[i] == other[i];
        EXPECT_LE(same, 1);
        EXPECT_EQ(std::set(one.begin(), one.end()).size(), one.size());
    }
}

// The order stories are few enough to count: the course deals them out, so that a child who plays one level never
// meets a story twice, nor a short one inside a long one, nor two that share two pictures (a seedling, a cucumber and
// a salad after a cucumber, a salad and a happy face), which read as nearly the same puzzle.
TEST(Recipes, FirstAndThenDealsEachStoryOncePerLevelOverTheCourse) {
    OpenWorkshop();
    constexpr int turns = 21;                                                 // More than the course has.
    std::array<std::vector<std::pair<int, std::set<std::string>>>, 3> dealt;  // By level: the turn and its story.
    for (int turn = 0; turn < turns; ++turn) {
        const auto steps = PuzzleOf("first_and_then", fmt::format("story/{} 3", turn), turn, turns, "Picture");
        ASSERT_EQ(steps.size(), 6u);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            // The story's pictures, one on each card.
            const std::set<std::string> story(steps[i].begin(), steps[i].end());
            ASSERT_EQ(story.size(), steps[i].size());
            ASSERT_GE(story.size(), 3u);
            dealt.at(i / 2).emplace_back(turn, story);
        }
    }
    for (int level = 0; level < 3; ++level) {
        const auto& stories = dealt.at(level);
        for (std::size_t i = 0; i < stories.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const std::set<std::string>&one = stories[i].second, &other = stories[j].second;
                EXPECT_FALSE(std::ranges::includes(one, other) || std::ranges::includes(other, one))
                    << "at level " << "ABC"[level] << ", turn " << stories[i].first << " repeats turn "
                    << stories[j].first;
                std::vector<std::string> shared;
                std::ranges::set_intersection(one, other, std::back_inserter(shared));
                EXPECT_LT(shared.size(), 2u)
                    << fmt::format("at level {}, turns {} and {} share {}", "ABC"[level], stories[i].first,
                                   stories[j].first, fmt::join(shared, ", "));
            }
        }
    }
    EXPECT_THROW(PuzzleOf("first_and_then", "story/1 3", 0, 200), std::runtime_error);
}

// Each fault that makes an order puzzle unfair is refused by name, and a sound table passes.
TEST(Recipes, TheCheckOfTheOrderStoriesRefusesEachUnfairStory) {
    OpenWorkshop();
    const Story chick{"egg", "hatching-chick", "baby-chick"}, milk{"cow", "glass-of-milk", "cheese-wedge"};
    const LookAlike lookAlikes[]{{"child", "person"}};
    const struct {
        std::vector<Story> stories;
        const char* fault;  // Null for none.
    } cases[]{
        {{chick, milk, {"seedling", "deciduous-tree", "wood", "chair"}}, nullptr},
        {{chick, {"cow", "glass-of-milk", "cow"}}, "shows a picture twice"},
        {{chick, {"ewe", "socks", "scarf"}}, "shows more than one thing"},
        {{{"baby", "child", "person"}}, "which look alike"},
        {{chick, milk, {"hatching-chick", "egg", "baby-chick"}}, "two stories of order show"},
        {{milk, {"glass-of-milk", "cheese-wedge", "cow"}}, "two stories of order show"},
        {{chick, {"baby-chick", "rooster", "egg"}}, "go round"},
        {{chick, {"hatching-chick", "rooster", "egg", "cooking"}}, "go round"},
    };
    for (const auto& [stories, fault] : cases) {
        SCOPED_TRACE(stories.back().front());
        if (!fault) {
            EXPECT_NO_THROW(CheckStories(stories, lookAlikes));
            continue;
        }
        try {
            CheckStories(stories, lookAlikes);
            ADD_FAILURE() << "nothing was refused";
        } catch (const std::logic_error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(fault));
        }
    }
}

// A picture is lost on a backing of much its own colour: a pale cloud on white, a pink pig on pink.
TEST(Backings, APictureStandsOnTheFirstBackingThatIsNotMuchItsOwnColour) {
    OpenWorkshop();
    // Which of the backings was chosen.
    const auto chosen = [](const std::string& picture, std::span<const Color> backings) {
        const Color backing = BackingFor(Noto(picture), backings);
        return std::ranges::min_element(backings, {},
                                        [&](Color other) {
                                            return std::abs(other.r - backing.r) + std::abs(other.g - backing.g) +
                                                   std::abs(other.b - backing.b);
                                        }) -
               backings.begin();
    };
    const std::array dots{white, Tint(sky, 0.35f), Tint(leaf, 0.4f)};
    EXPECT_EQ(chosen("red-apple", dots), 0);
    EXPECT_EQ(chosen("cloud", dots), 1);
    EXPECT_EQ(chosen("rabbit", dots), 1);
    EXPECT_EQ(chosen("pig", std::array{Tint(coral, 0.7f), coral}), 1);
    EXPECT_THROW(BackingFor(Noto("cloud"), {}), std::logic_error);
}

/// Builds the question and shows each of its pictures, with the object that draws it, to `visit`.
void ForEachImage(const std::string& entry, const std::function<void(const Object&, const Image&)>& visit) {
    Brief brief{"meadow", {"arte"}, Yaml::Parse(entry, "lesson.yaml"), Random(entry)};
    Object root("question");
    QuestionKit::Build(root, brief);
    const std::function<void(const Object&)> walk = [&](const Object& object) {
        if (const Image* image = object.Find<Image>(); image && image->sprite) visit(object, *image);
        for (const Object* child : object.Children()) walk(*child);
    };
    walk(root);
}

// A child who counts must see each one: a pale cloud or a white rabbit on a white card is lost, and a pair of socks
// counts wrong.
TEST(Backings, CountingPuzzlesCountOnlySingleThingsThatStandOutOnTheirBacking) {
    OpenWorkshop();
    const QuestionKit::Suits onWhite = CountableOn(white);
    EXPECT_TRUE(onWhite("red-apple"));
    EXPECT_FALSE(onWhite("cloud"));
    EXPECT_FALSE(onWhite("rabbit"));
    EXPECT_FALSE(onWhite("socks"));

    // The recipes that lay out things to count, and what those lie on: a card, or the sample's plate.
    const std::pair<const char*, Color> counters[]{{"count_up", white},
                                                   {"same_number", white},
                                                   {"fill_the_tray", white},
                                                   {"how_many", sampleColour},
                                                   {"turn_up_so_many", sampleColour}};
    std::vector<std::string> lost;
    for (const std::string& themeName : ThemeNames()) {
        std::map<std::string, std::string> thingOf;  // By the name of its picture.
        for (const std::string& thing : Theme(themeName).things) thingOf[Noto(thing)->name] = thing;
        for (const auto& [recipe, backing] : counters) {
            const std::string entry = fmt::format("{{recipe: {}, theme: {}}}", recipe, themeName);
            std::set<std::string> shown;
            ForEachImage(entry, [&](const Object& object, const Image& image) {
                if (object.name == "Thing" && thingOf.contains(image.sprite->name))
                    shown.insert(thingOf[image.sprite->name]);
            });
            EXPECT_FALSE(shown.empty()) << entry;
            for (const std::string& thing : shown) {
                if (IsLostOn(Noto(thing), backing)) lost.push_back(fmt::format("{} in {}", thing, entry));
            }
        }
    }
    EXPECT_THAT(lost, ::testing::IsEmpty());
}

// The frames that pieces are dragged into show their thing faded, or at level C as a shadow. Faded too far, a white
// rabbit or a pink pig runs into the frame and leaves it empty to a child's eye.
TEST(Backings, AFrameShowsItsThingWithoutItRunningIntoTheFrame) {
    OpenWorkshop();
    const Color frame = Tint(sand, 0.4f);
    std::vector<std::string> lost;
    int ghosts = 0;
    for (const std::string& themeName : ThemeNames()) {
        for (const char* recipe : {"turn_to_fit", "change_to_fit"}) {
            const std::string entry = fmt::format("{{recipe: {}, theme: {}}}", recipe, themeName);
            ForEachImage(entry, [&](const Object& object, const Image& image) {
                if (object.name != "Ghost") return;
                ++ghosts;
                if (IsLostOn(image.sprite, frame, image.color)) lost.push_back(entry);
            });
        }
    }
    EXPECT_GT(ghosts, 0);
    EXPECT_THAT(lost, ::testing::IsEmpty());
}

/// Builds the recipe in every theme and shows each picture named `name`, with the entry that built it, to `visit`.
void ForEachNamedImageOfEveryTheme(const std::string& recipe, const std::string& name,
                                   const std::function<void(const std::string&, const Object&, const Image&)>& visit) {
    for (const std::string& themeName : ThemeNames()) {
        const std::string entry = fmt::format("{{recipe: {}, theme: {}}}", recipe, themeName);
        ForEachImage(entry, [&](const Object& object, const Image& image) {
            if (object.name == name) visit(entry, object, image);
        });
    }
}

// The gate's sign shows who may pass. A pale cloud or a white rabbit on a white sign leaves it looking empty, so the
// sign takes the first backing on which all that it shows stand out.
TEST(Backings, TheGateSignShowsItsThingsOnABackingTheyStandOutOn) {
    OpenWorkshop();
    std::map<std::string, Color> colourOf;  // By the name of the sign's sprite.
    for (const Color backing : pictureBackings) colourOf[PlateSprite(backing)->name] = backing;
    std::vector<std::string> lost;
    int shown = 0;
    ForEachNamedImageOfEveryTheme(
        "open_the_gate", "Welcome", [&](const std::string& entry, const Object& object, const Image& image) {
            ++shown;
            const std::string& sign = object.Parent()->Get<Image>().sprite->name;
            ASSERT_TRUE(colourOf.contains(sign)) << entry;
            if (IsLostOn(image.sprite, colourOf[sign])) lost.push_back(fmt::format("{} in {}", image.sprite->name, entry));
        });
    EXPECT_GT(shown, 0);
    EXPECT_THAT(lost, ::testing::IsEmpty());
}

// Sizes in a row from smallest to biggest are the puzzle, but the smallest is still a thing to see: it is drawn at
// least a least touch across, in every theme and at every level.
TEST(Sizes, TheSmallestOfARowBySizeIsDrawnAsLargeAsALeastTouch) {
    OpenWorkshop();
    constexpr float slack = 2;  // Pixels at the edge of the drawing, half covered.
    std::vector<std::string> small;
    int pictures = 0;
    ForEachNamedImageOfEveryTheme(
        "small_to_large", "Picture", [&](const std::string& entry, const Object& object, const Image& image) {
            ++pictures;
            const Vec2 drawn = DrawnSize(image.sprite) * object.Size() / image.sprite->Size();
            if (std::max(drawn.x, drawn.y) < leastTouchSize - slack)
                small.push_back(fmt::format("{} at {:.0f}", entry, std::max(drawn.x, drawn.y)));
        });
    EXPECT_GT(pictures, 0);
    EXPECT_THAT(small, ::testing::IsEmpty());
}

// Things that are counted are not touched one by one, but a child of five must see each of them to count it: at
// every level and in every theme, the least of them is drawn at least `least` across. A least touch where it can be
// met; below it, the cell of the most things that one card or dot of the level holds, as few are drawn no larger than
// many: up to six on a dot among ten on the board, nine on a card of five in a row, ten on a card of six.
TEST(Sizes, EveryCountedThingIsDrawnLargeEnoughToCount) {
    OpenWorkshop();
    constexpr float slack = 2;  // Pixels at the edge of the drawing, half covered.
    const struct {
        const char* recipe;
        std::array<float, 3> least;  // By level.
    } cases[]{{"join_the_dots", {110, 82, 66}}, {"count_up", {160, 120, 94}}, {"same_number", {104, 104, 78}}};
    std::map<std::string, Vec2> shares;  // Of each sprite that its drawing spans, by its name.
    for (const auto& [recipe, least] : cases) {
        SCOPED_TRACE(recipe);
        std::array<float, 3> smallest{1e9f, 1e9f, 1e9f};
        ForEachNamedImageOfEveryTheme(recipe, "Thing", [&](const std::string&, const Object& object, const Image& image) {
            const Object* step = &object;
            while (step && !step->name.starts_with("Step ")) step = step->Parent();
            ASSERT_NE(step, nullptr);
            const auto level = static_cast<std::size_t>(step->name[5] - 'A');
            auto [share, isNew] = shares.try_emplace(image.sprite->name);
            if (isNew) share->second = DrawnSize(image.sprite) / image.sprite->Size();
            const Vec2 drawn = share->second * object.Size();
            smallest.at(level) = std::min(smallest.at(level), std::max(drawn.x, drawn.y));
        });
        for (std::size_t level = 0; level < 3; ++level) {
            EXPECT_LT(smallest[level], 1e9f) << "nothing counted at level " << "ABC"[level];
            EXPECT_GE(smallest[level], least[level] - slack) << "at level " << "ABC"[level];
        }
    }
}

// A racer is dragged to along its lane, and the lane is what the child aims at: as tall as a least touch, at every
// level, though the last level runs four racers.
TEST(Sizes, EveryRacingLaneIsALeastTouchTall) {
    OpenWorkshop();
    std::vector<float> narrow;
    int lanes = 0;
    ForEachImage("{recipe: help_it_win, theme: safari}", [&](const Object& object, const Image&) {
        if (object.name != "Lane") return;
        ++lanes;
        if (object.Size().y < leastTouchSize) narrow.push_back(object.Size().y);
    });
    EXPECT_GT(lanes, 0);
    EXPECT_THAT(narrow, ::testing::IsEmpty());
}

// A shadow can read as another thing: the snail's feelers stand up as a rabbit's ears, and a turned rainbow is a
// moon. The thing that it reads as is then a second answer, so it is not among the choices beside it.
TEST(Recipes, WhoseShadowOffersNothingThatTheShadowReadsAs) {
    OpenWorkshop();
    const struct {
        const char *theme, *answer, *readsAs;
    } cases[]{
        {"woodland", "snail", "rabbit"}, {"sky", "rainbow", "crescent-moon"}, {"sky", "crescent-moon", "rainbow"}};
    for (const auto& [theme, answer, readsAs] : cases) {
        SCOPED_TRACE(fmt::format("{} in {}", answer, theme));
        const std::string shadowName = Noto(answer, 384)->name, lookalike = Noto(readsAs)->name;
        int asked = 0;
        std::vector<std::string> unfair;
        for (int seed = 0; seed < 24; ++seed) {
            Brief brief{"meadow",
                        {"arte"},
                        Yaml::Parse(fmt::format("{{recipe: whose_shadow, theme: {}}}", theme), "lesson.yaml"),
                        Random(fmt::format("shadow {}", seed))};
            Object root("question");
            QuestionKit::Build(root, brief);
            for (const Object* step : root.Children().front()->Children()) {
                bool isAsked = false, offersLookalike = false;
                const std::function<void(const Object&)> walk = [&](const Object& object) {
                    if (const Image* image = object.Find<Image>(); image && image->sprite) {
                        isAsked |= object.name == "Shadow" && image->sprite->name == shadowName;
                        offersLookalike |= object.name == "Picture" && image->sprite->name == lookalike;
                    }
                    for (const Object* child : object.Children()) walk(*child);
                };
                walk(*step);
                asked += isAsked;
                if (isAsked && offersLookalike) unfair.push_back(fmt::format("seed {}, {}", seed, step->name));
            }
        }
        EXPECT_GT(asked, 0) << "no seed asked for that shadow";
        EXPECT_THAT(unfair, ::testing::IsEmpty());
    }
}

// The counting bubbles draw their things small on a pale fill. A thing that fades into it cannot be counted there,
// though a card shows it well enough.
TEST(Backings, ABubbleCountsOnlyThingsThatStandOutInIt) {
    OpenWorkshop();
    const struct {
        const char* thing;
        bool isCountable;
    } cases[]{{"salt", false},    {"baby-bottle", false}, {"bathtub", false},
              {"t-shirt", false}, {"socks", false},       {"red-apple", true},
              {"cow", true},      {"alarm-clock", true},  {"soft-ice-cream", true}};
    for (const auto& [thing, isCountable] : cases) EXPECT_EQ(CountableInABubble(thing), isCountable) << thing;
}

// A bubble's fill changes only for a picture that is lost on it, and then to one that every picture of the step
// stands out on: a faint baby's bottle keeps the pale fill, a white rabbit takes the sky, and a pale blue t-shirt,
// lost on the sky too, the sun.
TEST(Backings, ABubbleLeavesItsPaleFillOnlyForAPictureLostOnIt) {
    OpenWorkshop();
    const struct {
        std::vector<const char*> things;
        std::size_t fill;
    } cases[]{{{"red-apple"}, 0}, {{"baby-bottle", "cow"}, 0}, {{"red-apple", "rabbit"}, 1}, {{"t-shirt", "dress"}, 2}};
    for (const auto& [things, fill] : cases) {
        std::vector<Asset<Sprite>> pictures;
        for (const char* thing : things) pictures.push_back(Noto(thing));
        EXPECT_EQ(Css(BackingUnlessLost(pictures, bubbleFills)), Css(bubbleFills.at(fill))) << things.back();
    }
    EXPECT_THROW(BackingUnlessLost({}, {}), std::logic_error);
}

// The catching bubbles show one picture at a time on their fill, and the sample beside them the one to catch. A pale
// t-shirt, a cloud or a white rabbit runs into the pale fill, and a white rabbit into the sample, and leaves a bubble
// or the sample looking empty. Every picture of every step, in every theme and at every level, stands out there.
TEST(Backings, TheCatchingBubblesAndTheirSampleShowEachPictureOnABackingItStandsOutOn) {
    OpenWorkshop();
    std::map<std::string, Color> sampleColourOf;  // By the name of the sample's sprite.
    for (const Color backing : sampleBackings) sampleColourOf[PlateSprite(backing)->name] = backing;
    std::set<std::string> lost, unknown;  // Each fault once, though a piece shows it at every turn.
    std::map<std::pair<std::string, std::string>, bool> isLost;  // By the picture's and the backing's names.
    const auto lostOn = [&](const Asset<Sprite>& picture, Color backing) {
        const auto [at, isNew] = isLost.try_emplace({picture->name, Css(backing)});
        if (isNew) at->second = IsLostOn(picture, backing);
        return at->second;
    };
    int bubbles = 0, samples = 0;
    for (const std::string& themeName : ThemeNames()) {
        std::map<std::string, std::pair<std::string, Color>> shownBy;  // The thing and the fill, by the bubble's name.
        std::map<std::string, std::string> thingOf;                    // By the name of its picture.
        for (const std::string& thing : Theme(themeName).things) {
            for (const Color fill : bubbleFills) shownBy[PictureBubble(thing, fill)->name] = {thing, fill};
            thingOf[Noto(thing)->name] = thing;
        }
        for (int seed = 0; seed < 3; ++seed) {
            const std::string entry = fmt::format("{{recipe: catch_the_picture, theme: {}}}", themeName);
            Brief brief{"meadow", {"arte"}, Yaml::Parse(entry, "lesson.yaml"), Random(fmt::format("catch {}", seed))};
            Object root("question");
            QuestionKit::Build(root, brief);
            const std::function<void(Object&)> walk = [&](Object& object) {
                if (const auto* piece = object.Find<PolymorphQObject>()) {
                    for (const Asset<Sprite>& sprite : piece->sprites) {
                        ++bubbles;
                        const auto found = shownBy.find(sprite->name);
                        if (found == shownBy.end()) {
                            unknown.insert(fmt::format("a bubble in {}", entry));
                        } else if (const auto& [thing, fill] = found->second; lostOn(Noto(thing), fill)) {
                            lost.insert(fmt::format("{} in a bubble of {}", thing, entry));
                        }
                    }
                }
                if (const Object* wanted = object.FindChild("Wanted"); wanted && object.name == "Sample") {
                    ++samples;
                    const auto found = sampleColourOf.find(object.Get<Image>().sprite->name);
                    const Image& picture = wanted->Get<Image>();
                    if (found == sampleColourOf.end()) {
                        unknown.insert(fmt::format("a sample in {}", entry));
                    } else if (lostOn(picture.sprite, found->second)) {
                        lost.insert(fmt::format("{} on the sample of {}", thingOf[picture.sprite->name], entry));
                    }
                }
                for (Object* child : object.Children()) walk(*child);
            };
            walk(root);
        }
    }
    EXPECT_GT(bubbles, 0);
    EXPECT_GT(samples, 0);
    EXPECT_THAT(unknown, ::testing::IsEmpty());
    EXPECT_THAT(lost, ::testing::IsEmpty());
}

}  // namespace
}  // namespace zendalo::testing
