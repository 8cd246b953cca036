/*
 * Builds a road with a gate, a button and trigger zones once, then gives each step its own sign
 * and trucks. The sign shows which loads are welcome, and each truck is marked with whether it may
 * pass. The manager's times must be set before the road is built, because the gate's clips read
 * gateAnimTime as they are made. The zones are placed from the truck's length, so the sizes and
 * positions at the top have to change together.
 */
#include "questions/types/gate_barrier.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float roadWidth = 1940, gateX = 330, laneY = 0;
constexpr Vec2 truckSize{440, 320};
/// Just out of sight.
constexpr float startX = -(roadWidth + truckSize.x) / 2 - 10;
constexpr Vec2 buttonPlace{110, -372};

/// A trigger across the road. A truck meets it with its nose, or with its tail on the way back.
void AddZone(Object& road, std::string name, float x) {
    // A trigger reports a truck without blocking it.
    AddBox(AddNode(road, std::move(name), {x, laneY}, {40, truckSize.y})).isTrigger = true;
}

/// The road, the gate and its button serve every step.
void AddRoad(GateBarrierQManager& manager) {
    Object& road = Hidden(AddNode(manager.Owner(), "Example"));
    AddImage(road, "Road", Art("gate/road"), {0, -160});
    // With startX at -1200, a waiting truck's tail is at -1420. This zone is centred on -1500 and
    // ends at -1480, so it does not touch a truck that has yet to start.
    AddZone(road, "BackWall", startX - truckSize.x / 2 - 80);
    AddZone(road, "ApproachZone", -roadWidth / 2 + truckSize.x - 60);
    // The zone is centred on 220 and begins at 200, so a truck's nose meets it 130 before the gate
    // at 330.
    AddZone(road, "StopZone", gateX - 110);
    // The zone is centred on 1450 and begins at 1430. When the nose gets there the tail is at 990,
    // beyond the road's end at 970, so the whole truck has left the road.
    AddZone(road, "Destination", roadWidth / 2 + truckSize.x + 40);

    Object& gate = AddNode(road, "Gate", {gateX, -270});
    // The pivot lies near the arm's lower end, so the arm swings about that end and not about its
    // middle.
    AddImage(gate, "Arm", Art("gate/arm")).pivot = {0.5f, 0.06f};
    AddImage(gate, "Post", Art("gate/post"), {0, -40});
    const auto swing = [&](float from, float to) {
        return Clip().Animate("Arm", Property::Angle, {{0, from}, {manager.gateAnimTime, to}});
    };
    States states;
    // GateOpen drives the cycle: setting it leads from Shut to Opening, which holds until the
    // value is 0, and Closing then returns to Shut by itself.
    states.Add("Shut", Clip().Hold("Arm", Property::Angle, 0)).When("GateOpen", "Opening");
    states.Add("Opening", swing(0, -90)).When("GateOpen", "Closing", 0);
    states.Add("Closing", swing(-90, 0)).Then("Shut");
    manager.gateBarrier = states.AttachTo(gate);

    const std::vector sprites{RoundButtonSprite(pebble, "next"), RoundButtonSprite(leaf, "next")};
    Object& button = AddSprite(road, "Open Button", sprites[0], buttonPlace, {200, 215});
    AddBox(button, Vec2(280));
    button.Add<GateBarrierQSpriteButton>().gateBarrierButtonSpirte = sprites;
}

void AddTruck(Step& step, const std::string& load, bool mayPass) {
    Object& truck = step.Element({startX, laneY - 10}, truckSize, mayPass);
    Object& body = AddImage(truck, "Body", Art("gate/truck"));
    AddImage(body, "Load", Noto(load), {-72, 38}, Vec2(195));
    // The bobbing is applied to the body, not the truck, so it stays apart from the truck's own
    // movement and its box. The load is a child of the body and bobs along.
    Play(body, Swing("", Property::Y, -3, 3, 0.5f));
    AddBox(truck);
    truck.Add<GateBarrierQObject>().moveSpeed = step.ByLevel(2.4f, 3.f, 3.6f);
}

void AddSign(Step& step, const std::vector<std::string>& welcome) {
    const int count = static_cast<int>(welcome.size());
    // The plate grows with the number of pictures: 340 wide for one, 580 for two.
    const Vec2 size(100 + 240 * count, 280);
    std::vector<Asset<Sprite>> pictures;
    for (const std::string& thing : welcome) pictures.push_back(Noto(thing));
    // A pale cloud on a white sign would leave it looking empty.
    const Color backing = BackingFor(pictures, pictureBackings);
    Object& sign = AddImage(step.Example(), "Sign", PlateSprite(backing), {gateX + 60, 325}, size);
    AddTick(sign).SetActive(true);
    for (int i = 0; const Vec2 place : Row(count, 240)) AddImage(sign, "Welcome", pictures[i++], place, Vec2(205));
}

void OpenTheGate(QuestionKit& kit) {
    auto& manager = kit.Manager<GateBarrierQManager>(QuestionCategory::Discrimination, "open_the_gate");
    manager.gateAnimTime = 0.35f;
    manager.cycleTime = 1.4f;
    AddRoad(manager);
    const Theme theme = kit.brief.GetTheme();
    for (Step& step : kit.Steps(2, 2, 2)) {
        // From level B on, those who must stay out look like those on the sign.
        const std::vector<std::string> things = kit.Things(3);
        std::vector<std::string> welcome, unwelcome;
        if (step.level == Level::A) {
            welcome = {things[0]};
            unwelcome = {things[1], things[2]};
        }
        for (int i = 0; i < step.ByLevel(0, 1, 2); ++i) {
            // Level C starts two pairs further on than level B: with index 0, B uses pair 0 and C
            // uses pairs 2 and 3, wrapping in a short list. The pair is copied, so swapping it
            // leaves the theme as it was.
            auto [first, second] = theme.alike.at((step.index + i + step.ByLevel(0, 0, 2)) % theme.alike.size());
            if (kit.random.Coin()) std::swap(first, second);
            // Pairs can share a thing, and none may be both welcome and unwelcome. If a was let in
            // and b refused, a pair that comes up as (b, c) is turned round, so c is let in and b
            // stays refused.
            if (std::ranges::count(unwelcome, first) > 0 || std::ranges::count(welcome, second) > 0)
                std::swap(first, second);
            welcome.push_back(first);
            unwelcome.push_back(second);
        }
        AddSign(step, welcome);

        step.object.sizeDelta.x = roadWidth;
        // Clips the step to the road's width, which hides the trucks beyond its ends.
        step.object.Add<Mask>();
        const int count = step.ByLevel(3, 4, 5);
        std::size_t passed = 0, refused = 0;
        // At least two trucks may pass and at least one must be refused. With 3 trucks the range
        // is 2 to 2, with 4 or 5 it is 2 to 3.
        for (const bool mayPass : kit.AnswerPlaces(count, kit.random.Int(2, std::min(count - 1, 3)))) {
            // Loads repeat when there are more trucks than kinds: with two welcome things, the
            // third truck let through carries the first again.
            AddTruck(step, mayPass ? welcome[passed++ % welcome.size()] : unwelcome[refused++ % unwelcome.size()],
                     mayPass);
        }
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
        step.HintTaps({buttonPlace, buttonPlace});
    }
}

const QuestionRecipe recipe("open_the_gate", OpenTheGate);

}  // namespace
}  // namespace zendalo::content
