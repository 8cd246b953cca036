#include <fmt/core.h>
#include <gmock/gmock.h>

#include "frame/draggable_object.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "runtime/physics.h"
#include "runtime/polygon.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using namespace content;

/// What a loose piece shows, measured on its pixels: the box around them, and how far across they reach where they
/// are narrowest, in canvas units.
struct Drawn {
    std::string name;
    Vec2 size;
    float narrowest = 0;
};

/// The least of the widths of the covered pixels over every direction, 5 degrees apart. A piece is narrowest across
/// one of its sides, and the tangram's sides go every 45 degrees.
float NarrowestOf(const Picture& picture, Vec2 perPixel) {
    // The leftmost and rightmost covered pixel of each row are the ones that reach furthest in any direction.
    std::vector<Vec2> ends;
    for (int y = 0; y < picture.height; ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < picture.width; ++x) {
            const int index = y * picture.width + x;
            if (picture.pixels[static_cast<std::size_t>(index)] >> 24 < 128) continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        for (const int x : {first, last})
            ends.push_back((Vec2(static_cast<float>(x), static_cast<float>(y)) + 0.5f) * perPixel);
    }
    float narrowest = std::numeric_limits<float>::max();
    for (int degrees = 0; degrees < 180; degrees += 5) {
        const Vec2 along{std::cos(glm::radians(static_cast<float>(degrees))),
                         std::sin(glm::radians(static_cast<float>(degrees)))};
        float least = std::numeric_limits<float>::max(), most = -least;
        for (const Vec2 end : ends) {
            least = std::min(least, glm::dot(end, along));
            most = std::max(most, glm::dot(end, along));
        }
        // A pixel at each end covers its own width too.
        narrowest = std::min(narrowest, most - least + glm::dot(perPixel, glm::abs(along)));
    }
    return narrowest;
}

Drawn Measure(const Object& body) {
    const Asset<Sprite>& sprite = body.Get<Image>().sprite;
    const Vec2 perPixel = body.Size() / sprite->PixelSize();
    return {body.Parent()->name, DrawnSize(sprite) * body.Size() / sprite->Size(),
            NarrowestOf(sprite->Pixels(0), perPixel)};
}

/// The pictures of every draggable piece of a game as it is built at all three levels, shown or not.
std::vector<Drawn> LoosePieces(const std::string& game, const std::string& seed) {
    Brief brief{"meadow", {"arte"}, Yaml::Parse(game, "lesson.yaml"), Random(seed)};
    Object root("game");
    GameRecipe::Named(brief.options["recipe"].Text())(root, brief);
    std::vector<Drawn> pieces;
    const std::function<void(Object&)> visit = [&](Object& object) {
        if (object.Find<DraggableObject>()) {
            for (const char* name : {"Body", "Candy"})
                if (Object* body = object.FindChild(name)) pieces.push_back(Measure(*body));
        }
        for (Object* child : object.Children()) visit(*child);
    };
    visit(root);
    return pieces;
}

// What a child sees of a piece must be as large as what it touches. A bone is drawn at least the least touch both
// ways, knob to knob across and end to end along it. A tangram piece is at least the least touch across where it is
// narrowest, which for a small triangle is from its long side to the corner facing it.
TEST(PieceSizes, EveryLoosePieceIsDrawnAsLargeAsALeastTouchWhateverTheSeed) {
    OpenWorkshop();
    enum class Rule { BothWays, Across };
    const struct {
        std::string game;
        Rule rule;
    } cases[] = {
        {"{recipe: bone_museum}", Rule::BothWays},
        {"{recipe: tangram_figures}", Rule::Across},
        {"{recipe: tangram_figures, figures: [rocket, tulip, bird]}", Rule::Across},
        {"{recipe: tangram_figures, figures: [kitten, house, goldfish]}", Rule::Across},
        {"{recipe: tasty_tangram}", Rule::Across},
        {"{recipe: tasty_tangram, figures: [cat, boat, fish]}", Rule::Across},
    };
    constexpr float slack = 2;  // Pixels at the edge of the drawing, half covered.
    for (const auto& [game, rule] : cases) {
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(fmt::format("{} with seed {}", game, seed));
            const std::vector<Drawn> pieces = LoosePieces(game, fmt::format("sizes {}", seed));
            ASSERT_GE(pieces.size(), 9u);
            for (const Drawn& piece : pieces) {
                if (rule == Rule::BothWays)
                    EXPECT_GE(std::min(piece.size.x, piece.size.y), leastTouchSize - slack) << piece.name;
                else EXPECT_GE(piece.narrowest, leastTouchSize - slack) << piece.name;
            }
        }
    }
}

Object* NamedBelow(Object& object, const std::string& name) {
    for (Object* child : object.Children()) {
        if (child->name == name) return child;
        if (Object* found = NamedBelow(*child, name)) return found;
    }
    return nullptr;
}

/// The nearest object above `object` that has a child of that name.
Object* HolderOf(Object& object, const std::string& child) {
    for (Object* above = object.Parent(); above; above = above->Parent())
        if (above->FindChild(child)) return above;
    return nullptr;
}

// Larger pieces need a layout that still has room for them: at every level and for any seed, each loose piece lies
// whole on its shelf and is touched within its own outline, which meets no other piece's, and each figure stands whole
// on the board's face, clear of the shelf.
TEST(PieceSizes, TangramPiecesLieApartOnTheirShelfBesideTheFigure) {
    OpenWorkshop();
    for (const char* game : {
             "{recipe: tangram_figures}",
             "{recipe: tangram_figures, figures: [rocket, tulip, bird]}",
             "{recipe: tangram_figures, figures: [kitten, house, goldfish]}",
             "{recipe: tasty_tangram}",
             "{recipe: tasty_tangram, figures: [cat, boat, fish]}",
             "{recipe: tasty_tangram, figures: [rocket, tulip, bird]}",
         }) {
        for (int seed = 0; seed < 8; ++seed) {
            SCOPED_TRACE(fmt::format("{} with seed {}", game, seed));
            Brief brief{"meadow", {"arte"}, Yaml::Parse(game, "lesson.yaml"), Random(fmt::format("apart {}", seed))};
            Object root("game");
            GameRecipe::Named(brief.options["recipe"].Text())(root, brief);
            Object* card = NamedBelow(root, "Board") ? NamedBelow(root, "Board") : NamedBelow(root, "Table");
            ASSERT_TRUE(card);
            const Rect face = CardFace(card->WorldRect().Centre(), card->WorldRect().Size());
            std::map<Object*, std::vector<std::vector<Vec2>>> onShelves;
            const std::function<void(Object&)> visit = [&](Object& object) {
                if (object.Find<DraggableObject>())
                    onShelves[HolderOf(object, "Tray")].push_back(object.Get<Collider>().WorldOutline());
                for (Object* child : object.Children()) visit(*child);
            };
            visit(root);
            ASSERT_EQ(onShelves.size(), 9u) << "three figures at each of three levels";
            for (const auto& [holder, outlines] : onShelves) {
                ASSERT_TRUE(holder);
                const Rect shelf = holder->FindChild("Tray")->WorldRect();
                // The figure's outline lies beside the shelf in its round, or in the round's figure.
                Object* round = holder->FindChild("Outline") ? holder : holder->Parent();
                Object* outline =
                    round->FindChild("Outline") ? round->FindChild("Outline") : round->FindChild("Figure/Outline");
                ASSERT_TRUE(outline);
                const Rect drawn = outline->WorldRect();
                EXPECT_TRUE(face.Contains(drawn.min) && face.Contains(drawn.max)) << "the figure leaves the board";
                EXPECT_FALSE(drawn.Overlaps(shelf)) << "the figure reaches the shelf";
                for (std::size_t i = 0; i < outlines.size(); ++i) {
                    const Rect bounds = polygon::Bounds(outlines[i]);
                    EXPECT_TRUE(shelf.Contains(bounds.min) && shelf.Contains(bounds.max)) << "a piece leaves the shelf";
                    for (std::size_t j = 0; j < i; ++j)
                        EXPECT_FALSE(polygon::Overlap(outlines[i], {}, outlines[j])) << "two pieces touch";
                }
            }
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
