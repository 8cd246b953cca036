#include <fmt/core.h>
#include <gmock/gmock.h>

#include "frame/draggable_object.h"
#include "kit/recipes.h"
#include "kit/ui.h"
#include "support/playing.h"

namespace zendalo::testing {
namespace {

using namespace content;

/// What a loose piece shows, measured on its pixels: the box around them and the area that they cover, in canvas
/// units.
struct Drawn {
    std::string name;
    Vec2 size;
    float area = 0;
};

Drawn Measure(const Object& body) {
    const Asset<Sprite>& sprite = body.Get<Image>().sprite;
    const Vec2 perPixel = body.Size() / sprite->PixelSize();
    const Picture picture = sprite->Pixels(0);
    const auto covered = std::ranges::count_if(picture.pixels, [](std::uint32_t pixel) { return pixel >> 24 >= 128; });
    return {body.Parent()->name, DrawnSize(sprite) * body.Size() / sprite->Size(),
            static_cast<float>(covered) * perPixel.x * perPixel.y};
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
// ways, knob to knob across and end to end along it. A tangram piece's shortest side is at least the least touch:
// the smallest piece, the small triangle, then covers half a square of that side.
TEST(PieceSizes, EveryLoosePieceIsDrawnAsLargeAsALeastTouchWhateverTheSeed) {
    OpenWorkshop();
    enum class Rule { BothWays, HalfASquare };
    const struct {
        std::string game;
        Rule rule;
    } cases[] = {
        {"{recipe: bone_museum}", Rule::BothWays},
        {"{recipe: tangram_figures}", Rule::HalfASquare},
        {"{recipe: tangram_figures, figures: [rocket, tulip, bird]}", Rule::HalfASquare},
        {"{recipe: tangram_figures, figures: [kitten, house, goldfish]}", Rule::HalfASquare},
        {"{recipe: tasty_tangram}", Rule::HalfASquare},
        {"{recipe: tasty_tangram, figures: [cat, boat, fish]}", Rule::HalfASquare},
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
                else EXPECT_GE(piece.area, leastTouchSize * leastTouchSize / 2 * 0.97f) << piece.name;
            }
        }
    }
}

}  // namespace
}  // namespace zendalo::testing
