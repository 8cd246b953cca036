#include "questions/types/click_in_order.h"

#include <map>
#include <mutex>
#include <numeric>
#include <set>

#include "kit/order_stories.h"
#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

using enum QuestionCategory;

/// A shuffled row of cards. `draw` fills the face of the one that comes at that place in the order; those from
/// `count` on are decoys.
void AddChoices(QuestionKit& kit, Step& step, int count, int decoys,
                const std::function<void(Object& face, int order)>& draw, float y = -110) {
    std::vector<int> orders(count + decoys);
    std::iota(orders.begin(), orders.end(), 0);
    while (std::ranges::is_sorted(orders) || (orders.size() > 2 && std::ranges::is_sorted(orders, std::greater())))
        kit.random.Shuffle(orders);

    const float pitch = std::min(470.f, 1900.f / static_cast<float>(orders.size()));
    const std::vector<Vec2> places = Row(static_cast<int>(orders.size()), pitch, {0, y});
    for (std::size_t i = 0; i < orders.size(); ++i) {
        Object& card = step.Card(places[i], Vec2(pitch - 36), orders[i] < count);
        draw(FaceOf(card), orders[i]);
        auto& piece = card.Add<ClickInOrderQObject>();
        piece.answerIndex = orders[i];
        piece.selectedCover = Hidden(AddImage(card, "Cover", RimSprite(leaf, 54), {}, card.Size() + Vec2(12)));
        piece.selectedImage =
            Hidden(AddImage(card, "Number", RoundButtonSprite(leaf, ""), {0, card.Size().y / 2 + 10}, {110, 118}));
        AddText(*piece.selectedImage, std::to_string(orders[i] + 1), {0, 4}, Vec2(110), {.size = 76, .color = white});
        Play(*piece.selectedImage, PopIn());
        OnTap(card, piece, "OnButtonClicked");
    }
    step.HintChoice(places);
}

/// A strip that shows the direction of the order: a stage of something for each card, with arrows between them, so that
/// it also tells how many places there are to fill.
void AddLegend(Step& step, int stages, const std::function<void(Object& cell, int stage)>& draw) {
    constexpr float pitch = 310;
    Object& strip = step.Sample({0, 320}, {pitch * static_cast<float>(stages) - 30, 230});
    for (int stage = 0; const Vec2 place : Row(stages, pitch)) {
        draw(AddNode(strip, "Stage", place, Vec2(190)), stage);
        if (++stage < stages) AddImage(strip, "Arrow", Art("icons/next"), place + Vec2(155, 0), Vec2(70), coral);
    }
}

void SmallToLarge(QuestionKit& kit) {
    constexpr float largestShare = 0.88f;  // Of its card.
    kit.Manager<ClickInOrderQManager>(Inference, "small_to_large");
    for (Step& step : kit.Steps()) {
        const int count = step.ByLevel(3, 4, 5);
        const auto sprite = Noto(kit.Things(1)[0], 384);
        AddLegend(step, count, [&](Object& cell, int stage) {
            const float side = glm::mix(55.f, 175.f, static_cast<float>(stage) / static_cast<float>(count - 1));
            AddImage(cell, "Disc", DiscSprite(sky), {}, Vec2(side));
        });
        // The smallest is still a thing to see: its drawing, not the room around it, spans a least touch.
        const Vec2 drawn = DrawnSize(sprite) / sprite->Size();
        const float smallest = leastTouchSize / std::max(drawn.x, drawn.y);
        AddChoices(kit, step, count, 0, [&](Object& face, int order) {
            const float side = glm::mix(smallest, face.Size().x * largestShare,
                                        static_cast<float>(order) / static_cast<float>(count - 1));
            AddImage(face, "Picture", sprite, {0, 7}, Vec2(side));
        });
    }
}

void CountUp(QuestionKit& kit) {
    kit.Manager<ClickInOrderQManager>(Numerical, "count_up");
    for (Step& step : kit.Steps()) {
        const int count = step.ByLevel(3, 4, 5);
        std::vector<int> numbers(step.ByLevel(3 + step.index, 6, 9));
        std::iota(numbers.begin(), numbers.end(), 1);
        numbers = kit.random.Sample(numbers, count);
        std::ranges::sort(numbers);
        const std::vector<std::string> things = kit.Things(count, CountableOn(white));
        // Bars that rise from the fewest to the most: dots would be counts of their own, 1, 2, 3 where the cards
        // hold 1, 2, 4.
        AddLegend(step, count, [&](Object& cell, int stage) {
            const float height = glm::mix(60.f, cell.Size().y, static_cast<float>(stage) / static_cast<float>(count - 1));
            AddImage(cell, "Bar", CardSprite(sky, 24), {0, (height - cell.Size().y) / 2}, {70, height});
        });
        AddChoices(kit, step, count, 0, [&](Object& face, int order) {
            AddMany(face, Noto(things[step.level == Level::C ? order : 0]), numbers[order], {0, 7},
                    face.Size() - Vec2(30), numbers.back());
        });
    }
}

void RememberTheOrder(QuestionKit& kit) {
    kit.Manager<ClickInOrderQManager>(Memory, "remember_the_order");
    constexpr float firstAt = 1.2f, interval = 1.3f;
    for (Step& step : kit.Steps()) {
        const int count = step.ByLevel(2, 3, 4), decoys = 1;
        const std::vector<std::string> things = kit.Things(count + decoys);
        Object& explanation = step.Explain("watch_the_order", interval * static_cast<float>(count));
        for (int i = 0; const Vec2 place : Row(count, 450)) {
            Object& plate = AddImage(explanation, "Plate", PlateSprite(Tint(sun)), place, Vec2(400));
            AddText(plate, std::to_string(i + 1), {0, 270}, Vec2(140), {.size = 100});
            Object& picture = AddImage(plate, "Picture", Noto(things[i]), {}, Vec2(288));
            AddSound(picture, Tune("pop"));
            const float at = firstAt + interval * static_cast<float>(i++);
            Play(picture, PopIn("", at).Call(at, "", "Play"));
        }
        AddChoices(
            kit, step, count, decoys,
            [&](Object& face, int order) {
                AddImage(face, "Picture", Noto(things[order]), {0, 7}, face.Size() * 0.72f);
            },
            0);
    }
}

/// Everyday changes whose order a young child knows: growing, cooking, getting dressed, going to school, going to bed,
/// writing a letter. Each runs one way and ends in something that does not start it again, so no card can as well come
/// first: no cycles such as the hen and her egg, the weather or the rain and the snow; no seed or tuber that could
/// stand at either end (the potato and its sprout); no two pictures that are the same thing done either way round (a
/// bowl of rice and a rice ball, a house and a house with a garden, a fir and a Christmas tree, which is trimmed and
/// then bare again); and none whose steps may swap (rest and medicine, the bee and the flower, the crane and its
/// bricks, the parcel and its van, the cake and the party popper, or a prize and the party popper).
const std::vector<Story> threeStageStories{
    {"egg", "hatching-chick", "baby-chick"},
    {"baby", "child", "older-person"},
    {"seedling", "deciduous-tree", "wood"},
    {"seedling", "rose", "wilted-flower"},
    {"cherry-blossom", "green-apple", "red-apple"},
    {"seedling", "ear-of-corn", "popcorn"},
    {"deciduous-tree", "red-apple", "pie"},
    {"cow", "glass-of-milk", "cheese-wedge"},
    {"ewe", "yarn", "scarf"},
    {"shopping-cart", "cooking", "face-savoring-food"},
    {"brick", "house", "couch-and-lamp"},
    {"luggage", "airplane", "beach-with-umbrella"},
    {"face-with-thermometer", "pill", "grinning-face"},
    {"sheaf-of-rice", "bread", "sandwich"},
    {"fishing-pole", "fish", "sushi"},
    {"seedling", "tomato", "pizza"},
    {"seedling", "strawberry", "shortcake"},
    {"seedling", "carrot", "pot-of-food"},
    {"ambulance", "hospital", "smiling-face"},
    {"running-shoe", "person-running", "1st-place-medal"},
    {"soccer-ball", "goal-net", "trophy"},
    {"evergreen-tree", "wood", "hut"},
    {"honeybee", "honey-pot", "pancakes"},
    {"baby", "boy", "old-man"},
    {"baby", "girl", "old-woman"},
    {"seedling", "cucumber", "green-salad"},
    {"egg", "cooking", "face-savoring-food"},
    {"fishing-pole", "shrimp", "fried-shrimp"},
    {"loudly-crying-face", "adhesive-bandage", "smiling-face"},
    {"cherry-blossom", "tangerine", "cup-with-straw"},
    {"herb", "teapot", "teacup-without-handle"},
    {"yawning-face", "bed", "sleeping-face"},
    {"seedling", "pineapple", "beverage-box"},
    {"briefs", "jeans", "hiking-boot"},
    {"seedling", "eggplant", "pot-of-food"},
    {"cow", "glass-of-milk", "ice-cream"},
    {"pencil", "love-letter", "postbox"},
    {"potato", "french-fries", "face-savoring-food"},
    {"seedling", "leafy-green", "sandwich"},
    {"seedling", "mango", "shaved-ice"},
    {"seedling", "lemon", "cup-with-straw"},
    {"seedling", "tulip", "bouquet"},
};

const std::vector<Story> fourStageStories{
    {"chestnut", "seedling", "deciduous-tree", "wood"},
    {"seedling", "deciduous-tree", "wood", "chair"},
    {"baby", "boy", "man-beard", "old-man"},
    {"seedling", "rose", "bouquet", "wilted-flower"},
    {"deciduous-tree", "cherry-blossom", "green-apple", "red-apple"},
    {"cherry-blossom", "green-apple", "red-apple", "pie"},
    {"pencil", "memo", "envelope", "postbox"},
    {"cow", "glass-of-milk", "cheese-wedge", "pizza"},
    {"seedling", "sheaf-of-rice", "bread", "sandwich"},
    {"egg", "hatching-chick", "baby-chick", "rooster"},
    {"face-with-thermometer", "stethoscope", "pill", "grinning-face"},
    {"seedling", "sheaf-of-rice", "cooked-rice", "face-savoring-food"},
    {"fishing-pole", "fish", "sushi", "face-savoring-food"},
    {"seedling", "tomato", "pizza", "face-savoring-food"},
    {"seedling", "ear-of-corn", "popcorn", "face-savoring-food"},
    {"honeybee", "honey-pot", "pancakes", "face-savoring-food"},
    {"seedling", "carrot", "pot-of-food", "bowl-with-spoon"},
    {"seedling", "deciduous-tree", "red-apple", "pie"},
    {"evergreen-tree", "wood", "hut", "couch-and-lamp"},
    {"envelope", "postbox", "delivery-truck", "smiling-face"},
    {"cow", "glass-of-milk", "butter", "croissant"},
    {"loudly-crying-face", "ambulance", "hospital", "smiling-face"},
    {"fishing-pole", "shrimp", "fried-shrimp", "bento-box"},
    {"seedling", "cucumber", "green-salad", "face-savoring-food"},
    {"wood", "fire", "roasted-sweet-potato", "face-savoring-food"},
    {"briefs", "jeans", "hiking-boot", "snow-capped-mountain"},
    {"palm-tree", "coconut", "cup-with-straw", "face-savoring-food"},
    {"sleeping-face", "alarm-clock", "toothbrush", "school"},
    {"school-backpack", "bus-stop", "bus", "school"},
};

/// Pictures that a child takes for each other, though they differ: a child and a person, drawn alike but for their
/// size, a boy and a man or a girl and a woman, one face with one hair, and a postbox and a mailbox, either of which
/// takes the letter. No story shows both of a pair, whose cards could swap.
constexpr LookAlike mistakenForEachOther[]{
    {"child", "person"},
    {"boy", "man"},
    {"girl", "woman"},
    {"postbox", "open-mailbox-with-raised-flag"},
};

/// The lengths of the stories of a level's steps: level A has short ones, and the others move on to long ones.
std::vector<std::size_t> LengthsAt(Level level) {
    return level == Level::A ? std::vector<std::size_t>{3, 3} : std::vector<std::size_t>{3, 4};
}

/// Whether two stories show two pictures alike, as a cucumber and a salad: a child who meets both at one level meets
/// nearly the same puzzle twice, and one that holds the other most of all.
bool SharesTwoPictures(const Story& one, const Story& other) {
    const auto isInOther = [&](std::string_view picture) { return std::ranges::count(other, picture) > 0; };
    return std::ranges::count_if(one, isInOther) >= 2;
}

/// The stories of every use of the recipe in a course of `turns`, by level and then by use: at one level no two
/// stories share two pictures, so none comes twice or inside a longer one, and the two stories of a question at a
/// level share no picture.
/// Short stories come also from the last three cards of a long one. The deal is the same for every lesson, and throws
/// when the stories run short.
const std::map<Level, std::vector<std::vector<Story>>>& Deal(int turns) {
    static std::mutex mutex;
    static std::map<int, std::map<Level, std::vector<std::vector<Story>>>> deals;
    const std::scoped_lock lock(mutex);
    if (const auto dealt = deals.find(turns); dealt != deals.end()) return dealt->second;

    std::vector<Story> all = threeStageStories;
    all.insert(all.end(), fourStageStories.begin(), fourStageStories.end());
    CheckStories(all, mistakenForEachOther);
    std::vector<Story> shortOnes = threeStageStories;
    for (const Story& story : fourStageStories) {
        // Without its first card, a story still ends where it did, in something that does not start it again; without
        // its last it may not (a chestnut, a seedling and a tree, which bears chestnuts).
        const Story cut(story.begin() + 1, story.end());
        if (std::ranges::none_of(shortOnes, [&](const Story& other) { return Holds(other, cut); }))
            shortOnes.push_back(cut);
    }
    std::map<Level, std::vector<std::vector<Story>>> deal;
    for (const Level level : {Level::A, Level::B, Level::C}) {
        Random random(fmt::format("stories of order at level {}", static_cast<int>(level)));
        for (int attempt = 0;; ++attempt) {
            if (attempt == 100) {
                throw std::runtime_error(fmt::format("too few stories of order for {} questions at level {}", turns,
                                                     "ABC"[static_cast<int>(level)]));
            }
            std::vector<Story> left[2]{random.Sample(shortOnes, static_cast<int>(shortOnes.size())),
                                       random.Sample(fourStageStories, static_cast<int>(fourStageStories.size()))};
            std::vector<Story> used;
            std::vector<std::vector<Story>>& uses = deal[level];
            const std::vector<std::size_t> lengths = LengthsAt(level);
            uses.assign(turns, std::vector<Story>(lengths.size()));
            bool isDealt = true;
            // The long ones first, which hold more of the short ones than these hold of them.
            for (std::size_t index = lengths.size(); index-- > 0 && isDealt;) {
                std::vector<Story>& pool = left[lengths[index] == 3 ? 0 : 1];
                for (std::vector<Story>& steps : uses) {
                    const auto fresh = std::ranges::find_if(pool, [&](const Story& story) {
                        const bool sharesAPicture = std::ranges::any_of(steps, [&](const Story& other) {
                            return std::ranges::find_first_of(story, other) != story.end();
                        });
                        return !sharesAPicture && std::ranges::none_of(used, [&](const Story& other) {
                            return SharesTwoPictures(story, other);
                        });
                    });
                    if (fresh == pool.end()) {
                        isDealt = false;
                        break;
                    }
                    steps[index] = *fresh;
                    used.push_back(*fresh);
                    pool.erase(fresh);
                }
            }
            if (isDealt) break;
        }
    }
    return deals[turns] = std::move(deal);
}

void FirstAndThen(QuestionKit& kit) {
    kit.Manager<ClickInOrderQManager>(Inference, "first_and_then");
    const auto& deal = Deal(kit.brief.turns);
    for (Step& step : kit.Steps(2, 2, 2)) {
        const Story& story = deal.at(step.level).at(kit.brief.turn).at(step.index);
        AddLegend(step, static_cast<int>(story.size()), [](Object& cell, int stage) {
            AddText(cell, std::to_string(stage + 1), {}, cell.Size(), {.size = 130, .color = sky});
        });
        AddChoices(kit, step, static_cast<int>(story.size()), 0, [&](Object& face, int order) {
            AddImage(face, "Picture", Noto(std::string(story[order])), {0, 7}, face.Size() * 0.72f);
        });
    }
}

const QuestionRecipe recipes[]{
    {"small_to_large", SmallToLarge},
    {"count_up", CountUp},
    {"remember_the_order", RememberTheOrder},
    {"first_and_then", FirstAndThen},
};

}  // namespace
}  // namespace zendalo::content
