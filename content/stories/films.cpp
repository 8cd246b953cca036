/*
 * Makes films out of code: each one is a Film with a stage of pictures, a list of sounds with
 * their starting times, and directions, which are functions that set a picture's state for a given
 * time. The Add helpers put things on the stage and append the directions that move them;
 * Film::Shoot then turns it all into a file and returns its path. A story scene first goes through
 * ReadScene, which works out the cast and the timing and refuses what cannot be filmed. CheckScene
 * stops after that step. Directions keep references to stage objects, so those must last until the
 * film is shot.
 */
#include "stories/films.h"

#include "base/text.h"
#include "kit/lines.h"
#include "kit/scenery.h"
#include "kit/ui.h"
#include "media/film.h"

namespace zendalo::content {
namespace {

// In seconds. A shorter scene is drawn out to 5, while a line that would not fit into 10 is
// refused by ReadScene.
constexpr float shortestScene = 5, longestScene = 10;
/// Where there is no voice, the caption needs time to be read out by someone.
constexpr float readingSeconds = 5;
constexpr float musicVolume = 0.3f;

// How far a move has come: at 1 s, a move that starts at 0.8 and lasts 0.4 is half done before
// easing. The fraction falls below 0 before the start and passes 1 after the end, and seconds must
// not be 0.
float Progress(float time, float start, float seconds, Ease ease = Ease::Smooth) {
    return Eased(ease, (time - start) / seconds);
}

// Grows the object from nothing to full size in 0.45 s. The direction sets the scale on all axes
// outright, so a scale given to the object elsewhere is overwritten.
void PopInAt(Film& film, Object& object, float start) {
    film.directions.emplace_back(
        [&object, start](float time) { object.localScale = Vec3(Progress(time, start, 0.45f, Ease::Overshoot)); });
}

/// A film stretches no borders, so its cards are drawn at their size.
Object& AddPlate(Object& parent, Vec2 at, Vec2 size, Color color) {
    // Two equal rectangles, the lower one 14 units further down, so that it shows as a rim beneath
    // the card. For a height of 230 each is 212 high: the lower spans 16 to 228 and the upper 2 to
    // 214, which leaves a margin of 2.
    const std::string markup = fmt::format(
        R"(<rect x="2" y="16" width="{0}" height="{1}" rx="64" fill="{2}"/><rect x="2" y="2" width="{0}" height="{1}" rx="64" fill="{3}"/>)",
        size.x - 4, size.y - 18, Shade(color), color);
    return AddImage(parent, "Plate", Svg(size, markup, {.pixelsPerUnit = 0.5f}), at);
}

Object& AddWords(Object& parent, const std::string& words, Vec2 at, Vec2 box, float fontSize) {
    return AddImage(parent, "Words", Lettering({.text = words, .fontSize = fontSize, .isBold = true, .box = box}), at,
                    {}, ink);
}

void AddCaption(Film& film, const std::string& words) {
    // The words sit 7 units above the middle, half of the plate's 14-unit rim, which centres them
    // on the upper rectangle. Other things laid on plates use the same 7.
    AddWords(AddPlate(film.stage, {0, -585}, {2360, 230}, white), words, {0, 7}, {2240, 204}, 68);
}

void AddConfetti(Film& film, float start) {
    constexpr std::array colors{sun, coral, sky, leaf, lilac};
    // The fixed seed makes the same confetti fall in every film; a change in the number or order
    // of the draws below changes the whole pattern.
    Random random(1);
    for (int i = 0; i < 26; ++i) {
        Object& bit = AddImage(film.stage, "Confetti", Art("icons/star"), {}, Vec2(random.Float(44, 80)),
                               colors[i % colors.size()]);
        const float x = random.Float(-1250, 1250), delay = start + random.Float(0, 2.5f),
                    speed = random.Float(300, 480);
        film.directions.emplace_back([=, &bit](float time) {
            // The fall is reckoned from the star's own delay. Before it the star is higher still:
            // 2 s early, at a speed of 300, it is at 1380. Using x as the phase keeps the stars
            // from swaying in step.
            bit.anchoredPosition = {x + 50 * std::sin(2 * time + x), 780 - speed * (time - delay)};
            bit.SetLocalAngle(speed * time / 3);
        });
    }
}

/// What one of the cast does through a scene: an opening move, and then their part in the line.
struct Role {
    // The sign also picks the side from which a walking figure comes in.
    float x = 0;
    float openingSeconds = 0;
    Move opening = Move::Idle;  ///< Walk means coming in from the nearer side.
    Move move = Move::Idle;
    Face face = Face::Calm;
    // On the film's clock, not counted from the end of the opening. Zero keeps the mouth still.
    float speaksUntil = 0;
};

// Puts a figure on the stage with one direction that works out its place, pose and face from the
// time alone, with nothing remembered between calls.
void AddActor(Film& film, const Character& who, const Role& role, float scale = 1.35f) {
    Object& figure = who.AddTo(film.stage, {role.x, groundLevel}, scale);
    std::map<Face, Asset<Sprite>> faces;
    // The role's own face and every face that the direction can switch to, fetched once. A new
    // face used below must be added here, or faces.at throws.
    for (const Face face : {role.face, Face::Calm, Face::Happy, Face::Talking, Face::Blinking})
        faces[face] = who.FaceSprite(face);
    film.directions.emplace_back([=, &figure](float time) {
        const bool isOpening = time < role.openingSeconds;
        // 900 units further out on the figure's own side: -700 comes from -1600 and 700 from 1600.
        const float entrance = role.x + std::copysign(900.f, role.x);
        if (role.opening == Move::Walk)
            figure.anchoredPosition.x = glm::mix(entrance, role.x, Progress(time, 0, role.openingSeconds, Ease::Out));
        // The second move gets a clock that starts at 0 when the opening ends, so it begins at its
        // beginning.
        Character::Pose(figure, isOpening ? role.opening : role.move, isOpening ? time : time - role.openingSeconds);

        Face face = isOpening ? (role.opening == Move::Jump ? Face::Happy : Face::Calm) : role.face;
        const bool isCheerful = face == Face::Calm || face == Face::Happy;
        // The mouth is open for 0.17 s of every 0.3 s, and only on a calm or happy face, so a sad
        // or surprised speaker keeps that look. A calm figure that is not talking blinks for 0.12
        // s in every 2.7 s; its distance from the middle shifts the moment, so inner and outer
        // figures do not blink together.
        if (!isOpening && isCheerful && time < role.speaksUntil)
            face = std::fmod(time, 0.3f) < 0.17f ? Face::Talking : Face::Calm;
        else if (face == Face::Calm && std::fmod(time + std::abs(role.x) / 300, 2.7f) < 0.12f) face = Face::Blinking;
        Character::FaceOf(figure).sprite = faces.at(face);
    });
}

/// The things that a line speaks of, floating between the cast.
void AddProps(Film& film, const std::vector<std::string>& things, float start) {
    const int count = static_cast<int>(things.size());
    // Fewer things are drawn larger. The grid below puts four in two columns and otherwise uses up
    // to three, so five stand as three and two.
    const float size = count == 1 ? 500 : count <= 3 ? 290 : 250;
    for (int i = 0; const Vec2 place : Grid(count, count == 4 ? 2 : std::min(count, 3), Vec2(size * 1.08f), {0, -30})) {
        Object& prop = AddNode(film.stage, "Prop", place);
        AddImage(prop, "Light", GlowSprite(white), {}, Vec2(size * 1.5f), white.WithAlpha(0.7f));
        AddImage(prop, "Thing", Noto(things[i], size));
        // Each thing comes 0.3 s after the one before. The counter goes up here, after things[i]
        // has been read.
        const float at = start + 0.3f * static_cast<float>(i++);
        PopInAt(film, prop, at);
        // The sine is zero at the moment the thing appears, so it starts floating from its own
        // place without a jump.
        film.directions.emplace_back(
            [=, &prop](float time) { prop.anchoredPosition.y = place.y + 14 * std::sin(2.2f * (time - at)); });
        // Starts together with the pop-in above, from the same time.
        film.sounds.push_back({Tune("pop"), at, 0.35f});
    }
}

/// A star for every question solved, on the way to the lesson's gift.
void AddProgress(Film& film, const Lesson& lesson, int solved) {
    const int count = lesson.QuestionCount();
    // Wide enough for one place per question and one for the gift: four questions give 120 * 5 +
    // 90 = 690.
    Object& strip = AddPlate(film.stage, {0, 600}, {120 * (count + 1) + 90, 160}, paper);
    for (int i = 0; const Vec2 place : Row(count + 1, 120, {0, 7})) {
        if (i == count) AddImage(strip, "Goal", Noto(lesson.source["gift"].Text(), 110), place);
        else AddImage(strip, "Slot", DiscSprite(sand), place, Vec2(56));
        // Compares the slot's own index and then raises it, so below this line i counts the stars
        // so far. With 2 solved, slots 0 and 1 get stars and only slot 1, where i is now 2, pops
        // in. The gift's slot has index count and gets no star, as solved is at most count.
        if (i++ >= solved) continue;
        Object& star = AddImage(strip, "Star", Noto("star", 104), place);
        if (i == solved) PopInAt(film, star, 0.2f);
    }
}

/// What a scene is made of, read from its lesson and checked, before anything of it is drawn.
struct SceneFacts {
    // Shoot unpacks these by position, and ReadScene fills them the same way, so the order of the
    // fields must match in all three places.
    std::vector<Character> cast;
    Character speaker;
    std::string words;
    Asset<AudioClip> voice;
    bool isFirst, isLast, arrives;
    // When the spoken line begins and ends, in seconds of the film.
    float start, end;
    std::vector<std::string> shown;
};

SceneFacts ReadScene(const Lesson& lesson, int index, const Yaml& scene, Language language) {
    std::vector<Character> cast = lesson.Cast();
    // Those who joined in earlier scenes stay, so every scene up to this one is looked through.
    // This one counts too, which lets a newcomer speak at once.
    for (int i = 0; i <= index; ++i) {
        if (const Yaml earlier = lesson.Scenes()[i]; earlier.Has("joins")) cast.emplace_back(earlier["joins"].Text());
    }
    // Shoot has four places to stand. Lesson::Cast limits only the starting cast, so those who
    // joined have to be counted again here.
    if (cast.size() > 4) scene.Fail("there is room for four characters");
    const Character speaker = scene.Text("who", cast.front().name);
    if (std::ranges::count(cast, speaker.name, &Character::name) == 0) scene.Fail(speaker.name + " is not in the cast");
    // The name is the lesson's and the scene's number: scene 3 of "story/12" gives "story_12_3".
    const Line line(fmt::format("{}_{}", ReplaceAll(lesson.Name(), "/", "_"), index), scene, speaker.voicePitch);
    const Asset<AudioClip> voice = line.Voice(language);

    // There is one scene more than there are questions, so the last index equals their number.
    const bool isFirst = index == 0, isLast = index == lesson.QuestionCount();
    const bool arrives = isFirst || lesson.PlaceOfScene(index) != lesson.PlaceOfScene(index - 1);
    // A new place gives the cast 1.4 s to walk in before the line; otherwise 0.8 s will do.
    const float start = arrives ? 1.4f : 0.8f;
    const float end =
        start + (language == Language::Khmer ? std::max(voice->Seconds(), readingSeconds) : voice->Seconds());
    constexpr float lastBreath = 0.5f;
    // With the 0.5 s after it, a line may take 8.1 s in a scene that opens at a new place and 8.7
    // s in others. For a Khmer line shorter than readingSeconds, those 5 s count instead.
    if (end + lastBreath > longestScene)
        scene[NameOf(language)].Fail(
            fmt::format("the line takes {:.1f} s to say, which is too long for one scene", voice->Seconds()));

    // A scene that shows nothing of its own shows the lesson's gift.
    const Yaml show = scene.Has("show") ? scene["show"] : lesson.source["gift"];
    std::vector<std::string> shown = scene.Has("show") ? show.Texts() : std::vector{show.Text()};
    show.Blame([&] {
        for (const std::string& thing : shown) NotoMarkup(thing, {}, 1);  // Throws on a name the set lacks.
    });
    return {std::move(cast), speaker, scene[NameOf(language)].Text(), voice, isFirst, isLast, arrives, start, end,
            std::move(shown)};
}

std::string Shoot(const Lesson& lesson, int index, const Yaml& scene, Language language) {
    const auto [cast, speaker, words, voice, isFirst, isLast, arrives, start, end, shown] =
        ReadScene(lesson, index, scene, language);

    Film film;
    // Lets the picture run on after the voice, longer in the last scene. A line that ends at 3.4 s
    // gives 4.2, raised to 5; one that ends at 9.4 gives 10.2, cut to 10.
    film.seconds = std::clamp(end + (isLast ? 2 : 0.8f), shortestScene, longestScene);
    // This replaces the whole list, so it must come before AddProps, which appends its own sounds.
    film.sounds = {{Tune("story"), 0, musicVolume}, {voice, start}};
    AddImage(film.stage, "Scenery", PlaceSprite(lesson.PlaceOfScene(index)));
    AddCaption(film, words);
    if (isFirst) {
        Object& title = AddPlate(film.stage, {0, 540}, {1700, 240}, paper);
        AddWords(title, lesson.source["title"][NameOf(language)].Text(), {0, 7}, {1580, 200}, 110);
        PopInAt(film, title, 0.1f);
    } else {
        AddProgress(film, lesson, index);
    }

    // The first two of the cast stand near the middle and the next two further out, on alternate
    // sides.
    constexpr std::array places{-700.f, 700.f, -1060.f, 1060.f};
    const Face face = FaceNamed(scene.Text("face", isLast ? "happy" : "calm"));
    // Goes backwards so that the first two, who are also drawn larger, are added after the outer
    // ones.
    for (int i = static_cast<int>(cast.size()) - 1; i >= 0; --i) {
        const bool speaks = cast[i].name == speaker.name;
        // In the last scene everyone jumps. Before that only the speaker moves, waving unless the
        // scene names a move or the face is sad.
        const Move move = isLast   ? Move::Jump
                          : speaks ? MoveNamed(scene.Text("move", face == Face::Sad ? "idle" : "wave"))
                                   : Move::Idle;
        // At a new place everyone walks in; later only the one who joins does, and the others open
        // with a jump where they stand.
        const bool walksIn = arrives || cast[i].name == scene.Text("joins", "");
        // Surprise is shared by the whole cast; any other face before the last scene belongs to
        // the speaker alone.
        const Face ownFace = speaks || isLast || face == Face::Surprised ? face : Face::Calm;
        AddActor(film, cast[i],
                 {places.at(i), start, walksIn ? Move::Walk : Move::Jump, move, ownFace, speaks ? end : 0},
                 i < 2 ? 1.35f : 1.05f);
    }
    AddProps(film, shown, start + 0.2f);
    if (isLast) AddConfetti(film, 0);
    return film.Shoot();
}

void AddEveryone(Film& film, Move opening, Move move) {
    const std::array<Character, 5> cast{"hug", "titi", "arte", "dinong", "atto"};
    for (std::size_t i = 0; const Vec2 place : Row(5, 430)) {
        // Neighbours differ: even places open for 0.8 s and look happy, odd ones for 1.6 s and
        // look calm, so the five do not move as one.
        AddActor(film, cast[i],
                 {place.x, 0.8f * static_cast<float>(1 + i % 2), opening, move, i % 2 == 0 ? Face::Happy : Face::Calm},
                 1.05f);
        ++i;
    }
}

}  // namespace

// Runs the reading step of StoryFilm and drops its result. The voice is still fetched, because its
// length is part of the check.
void CheckScene(const Lesson& lesson, int sceneIndex, Language language) {
    const Yaml scene = lesson.Scenes().at(sceneIndex);
    scene.Blame([&] { ReadScene(lesson, sceneIndex, scene, language); });
}

std::string StoryFilm(const Lesson& lesson, int sceneIndex, Language language) {
    const Yaml scene = lesson.Scenes().at(sceneIndex);
    return scene.Blame([&] { return Shoot(lesson, sceneIndex, scene, language); });
}

std::string SplashFilm(Language language) {
    Film film;
    film.seconds = 2.5f;
    film.sounds = {{Tune("jingle")}};
    AddImage(film.stage, "Scenery", PlaceSprite("meadow"));
    Object& plate = AddPlate(film.stage, {0, 420}, {1500, 460}, white);
    AddImage(plate, "Logo", Art("logo"), {0, 65});
    AddWords(plate, Line("motto").Text(language), {0, -130}, {1300, 120}, 64);
    // Starting before zero means that the plate is already 0.1 / 0.45, about a fifth, into its
    // growth in the first frame.
    PopInAt(film, plate, -0.1f);
    AddEveryone(film, Move::Jump, Move::Wave);
    return film.Shoot();
}

std::string EndingFilm(Language language) {
    const Line farewell("farewell");
    Film film;
    // A fixed length: the voice starts at 1 s and has 5 s left.
    film.seconds = 6;
    film.sounds = {{Tune("story"), 0, musicVolume}, {Tune("fanfare"), 0, 0.5f}, {farewell.Voice(language), 1}};
    AddImage(film.stage, "Scenery", PlaceSprite("sunset"));
    AddCaption(film, farewell.Text(language));
    PopInAt(film, AddImage(film.stage, "Medal", Noto("sports-medal", 440), {0, 420}), 0.2f);
    AddEveryone(film, Move::Jump, Move::Wave);
    AddConfetti(film, 0);
    return film.Shoot();
}

std::string StandInFilm() {
    // Filmed on the first call only; later calls in the same run return the same path. If filming
    // throws, nothing is kept and the next call tries again.
    static const std::string path = [] {
        Film film;
        film.seconds = 0.5f;
        film.sounds = {{Tune("pop")}};
        AddImage(film.stage, "Scenery", PlaceSprite("meadow"));
        return film.Shoot();
    }();
    return path;
}

}  // namespace zendalo::content
