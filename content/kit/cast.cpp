/*
 * Builds figures on one shared rig and works out their moves from sine waves instead of stored
 * animation. JointsAt gives the value of each joint at a moment. Doing samples it into a looping
 * clip and Pose applies it directly, so a posed figure matches the animated one. The joint paths
 * must agree with the child names that AddTo gives. Faces are SVG markup made by FaceMarkup, and
 * what differs between characters, such as colours and heights, comes from the table behind
 * DesignOf.
 */
#include "kit/cast.h"

#include <numbers>

#include "kit/ui.h"
#include "media/yaml.h"

namespace zendalo::content {
namespace {

using enum Property;

/// Every move repeats within this time.
constexpr float cycleSeconds = 2.4f;
// Where the feet rest on the rig. JointsAt sets a foot's height outright instead of adding to it,
// so it has to start from the same footHeight as AddTo.
constexpr float footHeight = 22, footSpread = 62;

// The table is loaded at the first call and kept until the program ends.
const Yaml& DesignOf(const std::string& name) {
    static const auto cast = Yaml::LoadTable("resources/cast");
    return EntryOf(cast, name, "character");
}

/// One animated number of the rig.
struct Joint {
    // Path from the figure's root, always a string literal here, so nothing has to own it.
    const char* path;
    Property property;
    float value;
};

// Returns the same joints in the same order for each move and time. Doing relies on that, because
// it matches joints to tracks by position.
std::vector<Joint> JointsAt(Move move, float time) {
    // `beats` is the number of full swings in one cycle. Whole numbers end where they began. The
    // 1.5 of the jump does so only because its absolute value is used, which repeats every half
    // swing and so gives three jumps per cycle. Other fractions would make the loop jerk.
    const auto wave = [&](float beats) {
        return std::sin(2 * std::numbers::pi_v<float> * beats * time / cycleSeconds);
    };
    // The breathing pose, which each move then changes in part. What a move leaves alone, such as
    // the left arm while waving, keeps breathing.
    float lift = 0, stretch = 1 + 0.018f * wave(1), lean = 0, leftArm = 28 + 5 * wave(1), rightArm = leftArm, step = 0;
    switch (move) {
        case Move::Idle: break;
        case Move::Walk:
            // At 0.15 s wave(4) is 1: the body is 14 up and leans by 4, the arms are at 57 and 13,
            // the left foot is at 48 and the right one stays at 22. Half a swing later the sides
            // are exchanged.
            step = wave(4);
            lift = 14 * std::abs(step);
            lean = 4 * step;
            leftArm = 35 + 22 * step;
            rightArm = 35 - 22 * step;
            break;
        case Move::Jump:
            // At the top, first reached at 0.4 s, lift is 110, stretch 1.05 and the arms are at
            // 140. On the ground stretch is 0.92, which makes the figure crouch between jumps.
            lift = 110 * std::abs(wave(1.5f));
            stretch = 0.92f + 0.13f * std::abs(wave(1.5f));
            leftArm = rightArm = 95 + 45 * std::abs(wave(1.5f));
            break;
        case Move::Wave:
            rightArm = 128 + 22 * wave(4);
            lean = 2.5f + 1.5f * wave(2);
            break;
    }
    // The left arm's angle is negated so that a larger number swings either arm outwards. The
    // shadow is not part of the rig, so it stays on the ground and only shrinks: at a lift of 110
    // its scale is 0.725.
    return {
        {"Rig", Y, lift},
        {"Rig", ScaleY, stretch},
        {"Rig", Angle, lean},
        {"Rig/Left Arm", Angle, -leftArm},
        {"Rig/Right Arm", Angle, rightArm},
        {"Rig/Left Foot", Y, footHeight + 26 * std::max(step, 0.f)},
        {"Rig/Right Foot", Y, footHeight + 26 * std::max(-step, 0.f)},
        {"Shadow", Scale, 1 - lift / 400},
    };
}

// Draws a face around the origin, with y pointing down as usual in SVG. `both` draws the given
// markup on the left and mirrored on the right, so a pupil set 3 to the right in its eye turns
// towards the nose on both sides.
std::string FaceMarkup(Face face) {
    const auto both = [](const std::string& eye) {
        return fmt::format(
            R"x(<g transform="translate(-46 -14)">{0}</g><g transform="translate(46 -14) scale(-1 1)">{0}</g>)x", eye);
    };
    const auto line = [](std::string_view path) {
        return fmt::format(R"(<path d="{}" fill="none" stroke="{}" stroke-width="9"/>)", path, ink);
    };
    const auto eye = [](float radius, float pupil) {
        return fmt::format(
            R"(<ellipse rx="{}" ry="{}" fill="#fff"/><circle cx="3" cy="3" r="{}" fill="{}"/><circle cx="7" cy="-4" r="5" fill="#fff"/>)",
            radius, radius + 4, pupil, ink);
    };
    const std::string cheeks = both(R"(<ellipse cx="-38" cy="46" rx="19" ry="12" fill="#ff7f73" opacity=".6"/>)");
    const std::string laugh = fmt::format(
        R"(<path d="M-30 32H30Q28 72 0 72T-30 32Z" fill="{}"/><ellipse cy="61" rx="15" ry="9" fill="#ff8a80"/>)", ink);
    switch (face) {
        case Face::Calm: return cheeks + both(eye(26, 16)) + line("M-22 38Q0 60 22 38");
        case Face::Happy: return cheeks + both(line("M-20 8Q0 -22 20 8")) + laugh;
        case Face::Surprised:
            return cheeks + both(eye(30, 12) + line("M-18 -44Q0 -55 16 -46")) +
                   fmt::format(R"(<ellipse cy="52" rx="15" ry="20" fill="{}"/>)", ink);
        // The tear stands outside `both`, so there is only one.
        case Face::Sad:
            return both(eye(25, 17) + line("M-24 -30L14 -45")) + line("M-20 58Q0 38 20 58") +
                   R"(<path d="M-72 14q-16 26 0 30q16 -4 0 -30" fill="#8fd3ff"/>)";
        case Face::Talking: return cheeks + both(eye(26, 16)) + laugh;
        case Face::Blinking: return cheeks + both(line("M-20 2Q0 14 20 2")) + line("M-22 38Q0 60 22 38");
    }
    // Reached only by a value without a case above, for instance a new face that has no drawing
    // yet.
    throw std::invalid_argument("no such face");
}

// The position in the list becomes the enum's value, so the names must stand in the order of the
// declaration: "sad" is at index 3, which is Face::Sad. A name that is not listed throws.
template <class Enum>
Enum ValueNamed(const std::string& name, std::initializer_list<std::string_view> names) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) throw std::runtime_error('"' + name + "\" is no face or move of the cast");
    return static_cast<Enum>(found - names.begin());
}

}  // namespace

// `name` is declared before voicePitch and is therefore set first, so the design can be looked up
// with it. A name that is not in the cast fails here, before any figure is built.
Character::Character(std::string given) : name(std::move(given)), voicePitch(DesignOf(name)["voice"].Number()) {}

Asset<Sprite> Character::FaceSprite(Face face) const {
    return Svg({220, 170}, FaceMarkup(face), {.origin = {-110, -85}});
}

Asset<Sprite> Character::Portrait(Face face) const {
    // The body's drawing stands on its origin and is 520 units tall; the face sits at the design's height.
    constexpr float width = 400, height = 520;
    // The origin puts point 0,0 at the middle of the lower edge. The design measures the face
    // upwards and SVG downwards, hence the minus sign.
    return Svg({width, height},
               fmt::format(R"x({}<g transform="translate(0 {})">{}</g>)x", ArtMarkup("cast/" + name),
                           -DesignOf(name)["face"].Number(), FaceMarkup(face)),
               {.origin = {-width / 2, -height}});
}

// Works on figures built by AddTo, which create this path.
Image& Character::FaceOf(Object& figure) { return figure.FindChild("Rig/Face")->Get<Image>(); }

Object& Character::AddTo(Object& parent, Vec2 feet, float scale, Face face, std::string objectName) const {
    const Yaml& design = DesignOf(name);
    const auto arm =
        Svg({56, 130}, fmt::format(R"(<path d="M28 26V102" stroke="{}" stroke-width="46"/>)", design["arms"].Text()));
    const auto foot =
        Svg({104, 52}, fmt::format(R"(<ellipse cx="52" cy="26" rx="50" ry="24" fill="{}"/>)", design["feet"].Text()));

    Object& figure = AddNode(parent, objectName.empty() ? name : objectName, feet);
    figure.localScale = {scale, scale, 1};
    AddImage(figure, "Shadow", DiscSprite(white), {0, 4}, {300, 54}, black.WithAlpha(0.13f));
    Object& rig = AddNode(figure, "Rig");
    // The pivot lies at 0.8 * 130 = 104 from the arm's lower edge, exactly where the stroke
    // begins, 26 below the top. The arm therefore turns at the shoulder.
    for (const auto& [side, sign] : {std::pair("Left", -1.f), std::pair("Right", 1.f)}) {
        AddImage(rig, fmt::format("{} Foot", side), foot, {sign * footSpread, footHeight});
        AddImage(rig, fmt::format("{} Arm", side), arm, {sign * design["shoulders"].Number(), 178}).pivot = {0.5f,
                                                                                                             0.8f};
    }
    AddImage(rig, "Body", Art("cast/" + name)).pivot = edge::bottom;
    AddImage(rig, "Face", FaceSprite(face), {0, design["face"].Number()});
    // Gives the joints the first values of the idle move. Without it the arms would hang straight
    // down.
    Pose(figure, Move::Idle, 0);
    return figure;
}

Object& Character::AddMoving(Object& parent, Vec2 feet, float scale, Move move, Face face) const {
    Object& figure = AddTo(parent, feet, scale, face);
    Play(figure, Doing(move, face));
    return figure;
}

Clip Character::Doing(Move move, Face face, const std::string& path) const {
    const std::string prefix = path.empty() ? "" : path + "/";
    // Both counts give twelve samples to a full swing of the main wave: breathing takes 2.4 s at
    // 0.2 s a step, walking 0.6 s at 0.05 s a step. That is enough for straight lines between keys
    // to look round.
    const int samples = move == Move::Idle ? 12 : 48;
    Clip clip = Clip().Lasting(cycleSeconds).Looping();
    for (const Joint& joint : JointsAt(move, 0)) clip.tracks.push_back({prefix + joint.path, joint.property});
    // The end is included, so the last key repeats the first and the loop closes.
    for (int i = 0; i <= samples; ++i) {
        const float time = cycleSeconds * static_cast<float>(i) / static_cast<float>(samples);
        for (std::size_t track = 0; const Joint& joint : JointsAt(move, time))
            clip.tracks[track++].keys.push_back({time, joint.value, Ease::Linear});
    }
    // A joint that stands still needs one key.
    for (Track& track : clip.tracks) {
        if (std::ranges::all_of(track.keys, [&](const Key& key) { return key.value == track.keys[0].value; }))
            track.keys.resize(1);
    }
    const Asset<Sprite> look = FaceSprite(face);
    if (face != Face::Calm) return clip.Swap(prefix + "Rig/Face", {{0, look}});
    // "arte" starts with 97, and 97 % 6 is 1, so it blinks at 0.7 s. The latest possible blink
    // starts at 1.9 s and ends within the 2.4 s cycle.
    const float blink = 0.4f + 0.3f * static_cast<float>(name.front() % 6);  // So that the cast does not blink as one.
    return clip.Swap(prefix + "Rig/Face", {{0, look}, {blink, FaceSprite(Face::Blinking)}, {blink + 0.12f, look}});
}

void Character::Pose(Object& figure, Move move, float time) {
    for (const Joint& joint : JointsAt(move, time))
        Apply({.property = joint.property}, *figure.FindChild(joint.path), joint.value);
}

// Talking and blinking cannot be asked for by name: they throw like an unknown word.
Face FaceNamed(const std::string& name) { return ValueNamed<Face>(name, {"calm", "happy", "surprised", "sad"}); }
Move MoveNamed(const std::string& name) { return ValueNamed<Move>(name, {"idle", "walk", "jump", "wave"}); }

}  // namespace zendalo::content
