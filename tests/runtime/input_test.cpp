/*
 * Drives presses, drags, typed text and moving bodies through an empty World and checks what
 * reaches the objects. The Touch fixture places boxes and controls, and Swipe feeds the input a
 * whole gesture before it lets frames pass. Feeler writes what its object feels into the log that
 * Probe also uses, so a single list shows who was told what, and in which order. Positions are
 * given in world units and pass through the main camera on their way to the input.
 */
#include "frame/draggable_object.h"
#include "runtime/camera.h"
#include "runtime/controls.h"
#include "runtime/stage.h"

namespace zendalo::testing {
namespace {

// Notes under the name of its own object, so a contact between two boxes gives a line from each
// side.
class Feeler final : public Component, public PointerListener, public ContactListener {
    void Note(const char* what) { Probe::log.push_back(Owner().name + " " + what); }

    void OnPress() override { Note("press"); }
    void OnRelease() override { Note("release"); }
    void OnTriggerEnter(Collider&) override { Note("enter"); }
    void OnTriggerExit(Collider&) override { Note("exit"); }
    void OnCollisionEnter(Collider&) override { Note("bump"); }
};

// Adds the flags up once per physics step: an edge that lasted two steps would count twice, and
// one that fell between steps not at all.
class EdgeCounter final : public Component {
public:
    int downs = 0, ups = 0;

private:
    void OnPhysicsStep() override {
        downs += Pointer().isDown;
        ups += Pointer().isUp;
    }
};

// Init runs at the start, so the areas must be set before the first frame and the piece dragged
// only after it.
class Piece final : public DraggableObject {
    void OnStart() override { Init(); }
};

class Touch : public Stage {
protected:
    // Stage's constructor has already made the world when these references are bound.
    Input& input = world->Inputs();
    Object& canvas = world->Root().AddChild("canvas").Add<Canvas>().Owner();

    Object& AddBox(const std::string& name, Vec3 at, Vec2 size = Vec2(1)) {
        Object& object = world->Root().AddChild(name);
        object.SetPosition(at);
        object.Add<BoxCollider>().size = size;
        object.Add<Feeler>();
        return object;
    }

    template <class T>
    T& AddControl(Object& parent) {
        Object& object = parent.AddChild("control");
        // Wide enough that the presses near the world's origin land on the control.
        object.sizeDelta = Vec2(600);
        return object.Add<T>();
    }

    static Vec2 At(Vec2 worldPoint) { return Camera::Main().WorldToScreen({worldPoint, 0}); }

    /// All of it arrives between two frames.
    void Swipe(Vec2 from, Vec2 to) {
        input.Press(At(from));
        input.Move(At(to));
        input.Release();
        Step(5);
    }
};

TEST_F(Touch, APressGoesToTheNearestColliderAndItsReleaseFollowsAnywhere) {
    // The smaller z is the nearer one. The release at (5, 3) is far outside the unit box, yet goes
    // to the box that took the press.
    AddBox("near", {0, 0, -0.001f});
    AddBox("far", {0, 0, 0});
    Swipe({0, 0}, {5, 3});
    EXPECT_THAT(TakeLog(), ElementsAre("near press", "near release"));
}

TEST_F(Touch, ButtonsAndCollidersShareAPressUnlessAPopUpOrADialogCoversThem) {
    AddBox("box", {});
    // The target stays hidden, so its create, enable and start hooks add nothing to the log; the
    // click calls it all the same.
    AddControl<Button>(canvas).onClick.emplace_back(AddHidden("button"), "Ring");
    Swipe({}, {});
    EXPECT_THAT(TakeLog(), ElementsAre("box press", "box release", "button ring"));

    auto& popup = AddControl<Blocker>(canvas);
    Swipe({}, {});
    // The pop-up is switched off first, so that in the second swipe the dialog alone holds the
    // press back.
    popup.SetEnabled(false);
    input.modal = canvas.AddChild("dialog");
    Swipe({}, {});
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(Touch, EachEdgeReachesExactlyOnePhysicsStepAtAnyFrameRate) {
    auto& counter = canvas.Add<EdgeCounter>();
    // Sixty frames make 0.24, 1.2 and 5.4 seconds. The three taps arrive before the first of them
    // and must still come out as three separate pairs.
    for (const float frameSeconds : {0.004f, 0.02f, 0.09f}) {
        counter.downs = counter.ups = 0;
        for (int tap = 0; tap < 3; ++tap) {
            input.Press({1, 1});
            input.Release();
        }
        Step(60, frameSeconds);
        EXPECT_EQ(std::pair(counter.downs, counter.ups), std::pair(3, 3)) << frameSeconds;
    }
}

TEST_F(Touch, ADragOverAButtonScrollsInsteadOfClickingAndStopsAtTheEnd) {
    auto& scroll = AddControl<ScrollView>(canvas);
    scroll.horizontal = true;
    scroll.content = scroll.Owner().AddChild("content");
    // Content of 1600 in a view of 600 leaves 1000 units to scroll. The drag covers 288 of them,
    // and momentum has to bring the rest without passing the end.
    scroll.content->sizeDelta = {1600, 600};
    AddControl<Button>(*scroll.content).onClick.emplace_back(AddHidden("button"), "Ring");
    Swipe({1, 0}, {-1, 0});
    Step(100);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_EQ(scroll.NormalizedPosition().x, 1) << "momentum should have carried it past the 288 units dragged";
}

TEST_F(Touch, AFieldCountsCharactersAndNotBytes) {
    auto& field = AddControl<InputField>(canvas);
    field.label = field.Owner().AddChild("label").Add<Text>();
    field.characterLimit = 3;
    // The tap must come before the typing, because Type names no field.
    Swipe({}, {});
    using enum TextInput::Kind;
    // Four characters are cut to three, the erasing leaves two, and the second composition
    // replaces the first as the third character. In UTF-8 the result has nine bytes, so a limit on
    // bytes would fail.
    for (const TextInput& message :
         {TextInput{Insert, "김민준수"}, {Erase}, {Compose, "ㅈ"}, {Compose, "지"}, {Finish}})
        input.Type(message);
    Step();
    EXPECT_EQ(field.text, "김민지");
}

TEST_F(Touch, ADraggedPieceFollowsTheFingerAndAnAreaTakesOnlyOne) {
    display.size = {2000, 800};
    Object &home = AddBox("home", {-3, 0, 1}), &area = AddBox("area", {3, 0, 1});
    std::vector<std::string> outcomes;
    // The areas lie at z = 1 behind the piece at 0, so a press on the spot they share takes the
    // piece.
    const auto addPiece = [&]() -> Piece& {
        auto& piece = AddBox("piece", {-3, 0, 0}).Add<Piece>();
        piece.defaultArea = home;
        piece.answerAreas = {area};
        piece.OnCorrectAnswer.Listen(nullptr, [&] { outcomes.emplace_back("right"); });
        piece.OnIncorrectAnswer.Listen(nullptr, [&] { outcomes.emplace_back("wrong"); });
        Step();
        return piece;
    };
    Piece& first = addPiece();
    // The finger grips 0.25 right of the centre and the piece keeps that distance: at 1.25 its
    // centre is at 1.
    input.Press(At({-2.75f, 0}));
    input.Move(At({1.25f, 2}));
    Step(3);
    EXPECT_LT(glm::distance(Vec2(first.Owner().Position()), Vec2(1, 2)), 1e-3);
    // Letting go over the home area is no answer, so it adds nothing to the outcomes.
    input.Move(At({-3, 0}));
    input.Release();
    Step(3);
    Swipe({-3, 0}, {3.2f, 0});
    EXPECT_EQ(first.Owner().Position(), area.Position());
    // The area is taken by now: the same swipe counts as wrong, and the piece goes back to x = -3.
    Piece& second = addPiece();
    Swipe({-3, 0}, {3.2f, 0});
    EXPECT_EQ(second.Owner().Position().x, -3);
    EXPECT_THAT(outcomes, ElementsAre("right", "wrong"));
}

using Contacts = Touch;

TEST_F(Contacts, AFastMoverSkipsNoThinZoneAndReenablingEntersAgain) {
    AddBox("zone", {}, {0.02f, 2}).Get<Collider>().isTrigger = true;
    Object& mover = AddBox("mover", {-1, 0, 0}, Vec2(0.1f));
    // The mover steps from x = -0.2 to 0.2. With a half width of 0.05 it touches the zone, which
    // ends at 0.01 either side of zero, in neither place; only its path crosses it.
    for (int i = 0; i < 6; ++i) {
        Step(1, 0.0201f);
        mover.anchoredPosition.x += 0.4f;
    }
    EXPECT_THAT(TakeLog(), ElementsAre("zone enter", "mover enter", "zone exit", "mover exit"));

    mover.anchoredPosition.x = 0;
    Step(5);
    // No frame passes between hiding and showing, yet the contact starts afresh and gives the
    // second enter.
    mover.SetActive(false);
    mover.SetActive(true);
    Step(5);
    EXPECT_EQ(std::ranges::count(TakeLog(), "zone enter"), 2);
}

TEST_F(Contacts, StackedBodiesComeTrulyToRest) {
    AddBox("floor", {0, -1, 0}, {10, 1});
    AddBox("lower", {0, 0.5f, 0}).Add<RigidBody>();
    auto& upper = AddBox("upper", {0.2f, 2, 0}).Add<RigidBody>();
    // Four seconds to settle. The floor's top is at -0.5, so the lower box rests at 0 and the
    // upper at 1. Later positions are compared exactly, which even a slight tremble would fail.
    Step(200);
    const Vec3 rest = upper.Owner().Position();
    Step(20);
    EXPECT_EQ(upper.Owner().Position(), rest);
    EXPECT_EQ(upper.velocity, Vec2(0));
    EXPECT_NEAR(rest.y, 1, 0.05);
    EXPECT_THAT(TakeLog(), ::testing::Contains("floor bump"));
}

}  // namespace
}  // namespace zendalo::testing
