#include "questions/types/rotation_circle_puzzle.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

/// One picture in the rings that show it, from the centre out.
struct Dial {
    Vec2 at;
    std::vector<float> radii;   ///< The outer edge of each ring.
    std::vector<float> angles;  ///< Where each ring starts, counter-clockwise.
};

/// Each ring's own band, which no ring before it covers, is where a press turns it, and it starts a whole number of
/// snaps away from upright, so every ring can be turned upright, and none is upright before it is touched.
void ProveSolvable(const std::vector<Dial>& dials) {
    for (const Dial& dial : dials) {
        for (std::size_t i = 0; i < dial.radii.size(); ++i) {
            const float band = dial.radii[i] - (i == 0 ? 0 : dial.radii[i - 1]);
            const float snaps = dial.angles[i] / RotationCirclePuzzleQObject::snapDegrees;
            if (band < leastTouchSize || snaps != std::round(snaps) || snaps < 1 || snaps > 11)
                throw std::logic_error("a ring of the puzzle cannot be turned upright");
        }
    }
}

std::vector<Dial> MakeDials(Random& random, const Step& step) {
    const auto angle = [&] {
        // Level A turns by quarters only; level C never starts just a snap away.
        const int snaps = step.ByLevel(3 * random.Int(1, 3), random.Int(1, 11), random.Int(2, 10));
        return RotationCirclePuzzleQObject::snapDegrees * static_cast<float>(snaps);
    };
    const auto rings = [&](Vec2 at, std::vector<float> radii) {
        Dial dial{at, std::move(radii)};
        for (std::size_t i = 0; i < dial.radii.size(); ++i) {
            float start = angle();
            // Rings of one picture start apart, so that each must be turned on its own.
            while (i > 0 && start == dial.angles.back()) start = angle();
            dial.angles.push_back(start);
        }
        return dial;
    };
    const Vec2 centre{0, -5};
    if (step.level == Level::A) {
        const int count = 2 + step.index;
        const float pitch = count == 2 ? 760 : 620;
        std::vector<Dial> dials;
        for (const Vec2 at : Row(count, pitch, centre)) {
            Dial dial = rings(at, {count == 2 ? 280.f : 250.f});
            // Side by side, they are not tilted alike.
            while (!dials.empty() && dial.angles == dials.back().angles) dial = rings(at, dial.radii);
            dials.push_back(std::move(dial));
        }
        return dials;
    }
    if (step.level == Level::B) return {rings(centre, {200, 420})};
    return {rings(centre - Vec2(450, 0), {190, 390}), rings(centre + Vec2(450, 0), {190, 390})};
}

/// The picture on a round patch of sky and grass, so that up is plain in every ring. The band between `inner` and
/// `outer` is drawn, on a square as large as the whole picture.
Asset<Sprite> RingSprite(const std::string& thing, float radius, float inner, float outer) {
    const float r = radius;
    const auto circle = [&](float ring) {
        return fmt::format("M{} {}a{} {} 0 1 0 {} 0a{} {} 0 1 0 {} 0Z", r - ring, r, ring, ring, 2 * ring, ring, ring,
                           -2 * ring);
    };
    const std::string band = circle(outer) + (inner > 0 ? circle(inner) : "");
    const std::string markup = fmt::format(
        R"svg(<defs><clipPath id="band"><path d="{band}" clip-rule="evenodd"/></clipPath></defs>)svg"
        R"svg(<g clip-path="url(#band)"><rect width="{d}" height="{d}" fill="{sky}"/>)svg"
        R"svg(<circle cx="{sunX}" cy="{sunY}" r="{sunR}" fill="{sun}"/>)svg"
        R"svg(<ellipse cx="{cloudX}" cy="{cloudY}" rx="{cloudRx}" ry="{cloudRy}" fill="#ffffff"/>)svg"
        R"svg(<rect y="{ground}" width="{d}" height="{d}" fill="{grass}"/>{thing}</g>)svg"
        R"svg(<path d="{band}" fill="none" stroke="#ffffff" stroke-width="8" fill-rule="evenodd"/>)svg",
        fmt::arg("band", band), fmt::arg("d", 2 * r), fmt::arg("sky", Tint(sky, 0.55f)), fmt::arg("sun", sun),
        fmt::arg("sunX", r * 0.48f), fmt::arg("sunY", r * 0.42f), fmt::arg("sunR", r * 0.17f),
        fmt::arg("cloudX", r * 1.5f), fmt::arg("cloudY", r * 0.38f), fmt::arg("cloudRx", r * 0.26f),
        fmt::arg("cloudRy", r * 0.11f), fmt::arg("ground", r * 1.38f), fmt::arg("grass", Tint(leaf, 0.25f)),
        fmt::arg("thing", NotoMarkup(thing, Vec2(r, r * 1.02f), r * 1.15f)));
    return Svg(Vec2(2 * r), markup, {.pixelsPerUnit = 0.75f});
}

/// Where the dial sits: a lilac socket, with a bobbing arrow over it that shows where up is.
void AddSocket(Object& example, const Dial& dial) {
    const float r = dial.radii.back();
    const float d = 2 * r + 56;
    Object& socket = AddImage(
        example, "Socket",
        Svg(Vec2(d),
            fmt::format(
                R"svg(<circle cx="{c}" cy="{c}" r="{r}" fill="{lip}"/><circle cx="{c}" cy="{c2}" r="{r}" fill="{face}"/>)svg",
                fmt::arg("c", d / 2), fmt::arg("c2", d / 2 - 8), fmt::arg("r", d / 2 - 6),
                fmt::arg("lip", Shade(lilac)), fmt::arg("face", Tint(lilac, 0.3f))),
            {.pixelsPerUnit = 0.75f}),
        dial.at, Vec2(d));
    Play(
        AddImage(
            socket, "Up",
            Svg(Vec2(80, 56),
                fmt::format(
                    R"svg(<path d="M40 52L4 4h72z" fill="{}" stroke="{}" stroke-width="6" stroke-linejoin="round"/>)svg",
                    sun, Shade(sun))),
            {0, d / 2}, {80, 56}),
        Swing("", Property::Y, d / 2 - 6, d / 2 + 8, 1.2f));
}

void AddRing(Step& step, const Dial& dial, std::size_t i, const std::string& thing) {
    const float outer = dial.radii[i], inner = i == 0 ? 0 : dial.radii[i - 1], whole = dial.radii.back();
    Object& ring = step.Element(dial.at, Vec2(2 * whole), true);
    ring.tag = "QObject A";
    AddImage(ring, "Picture", RingSprite(thing, whole, inner, outer), {}, Vec2(2 * whole));
    ring.Add<CircleCollider>().radius = outer;
    auto& piece = ring.Add<RotationCirclePuzzleQObject>();
    piece.answeredMark = Hidden(AddImage(
        ring, "Upright",
        Svg(Vec2(2 * whole),
            fmt::format(R"svg(<circle cx="{c}" cy="{c}" r="{r}" fill="none" stroke="{}" stroke-width="14"/>)svg", leaf,
                        fmt::arg("c", whole), fmt::arg("r", outer - 7)),
            {.pixelsPerUnit = 0.75f}),
        {}, Vec2(2 * whole)));
    ring.SetLocalAngle(dial.angles[i]);
}

/// A turn over the top of the outer band of the first dial, one way and back: it shows the turning, not which way
/// leads to upright.
std::vector<Vec2> HintPath(const Dial& dial) {
    const float radius = (dial.radii.back() + (dial.radii.size() > 1 ? dial.radii[dial.radii.size() - 2] : 0)) / 2;
    constexpr float from = 50, step = 10;
    constexpr int steps = 8;
    std::vector<Vec2> path;
    for (int i = 0; i <= 2 * steps; ++i)
        path.push_back(dial.at + Direction(from + step * static_cast<float>(std::min(i, 2 * steps - i))) * radius);
    return path;
}

void TurnItUpright(QuestionKit& kit) {
    kit.Manager<RotationCirclePuzzleQManager>(QuestionCategory::SpacePerceptual, "turn_it_upright");
    for (Step& step : kit.Steps(2, 2, 2)) {
        const std::vector<Dial> dials = MakeDials(kit.random, step);
        ProveSolvable(dials);
        const std::vector<std::string> things = kit.Things(static_cast<int>(dials.size()));
        for (std::size_t d = 0; d < dials.size(); ++d) {
            AddSocket(step.Example(), dials[d]);
            // Inner rings first: a press goes to the first ring that holds it.
            for (std::size_t i = 0; i < dials[d].radii.size(); ++i) AddRing(step, dials[d], i, things[d]);
        }
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
        step.HintDrag(HintPath(dials.front()));
    }
}

const QuestionRecipe recipe("turn_it_upright", TurnItUpright);

}  // namespace
}  // namespace zendalo::content
