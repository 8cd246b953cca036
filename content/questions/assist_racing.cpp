#include "questions/types/assist_racing.h"

#include "kit/question_kit.h"

namespace zendalo::content {
namespace {

constexpr float trackWidth = 1900, lanesCentreY = 112;
/// The lanes share this height between the sign and the top of the board, and are as wide as they may be: four of
/// them are each a least touch tall within their gaps.
constexpr float lanesHeight = 688, widestLane = 196;
constexpr Vec2 racerSize{210, 170}, racerBox{250, 160};
constexpr float startX = 770, finishX = 840, finishWidth = 40;
/// From a racer's front at the start to the finish.
constexpr float raceLength = startX + finishX - racerBox.x / 2 - finishWidth / 2;
constexpr float trayY = -352;
constexpr Vec2 boosterSize{190, 190}, signPlace{-680, trayY}, signSize{440, 180};
constexpr float firstBoosterX = -200, boosterPitch = 250;
/// The Noto animals and vehicles look to the left.
constexpr bool pictureFacesLeft = true;

struct Racer {
    int startTime = 0, speed = 0;
};

/// When a racer crosses the finish, given the times at which boosters reach it.
float Arrival(Racer racer, const std::vector<float>& boosts, int addSpeed) {
    float time = static_cast<float>(racer.startTime), travelled = 0, speed = static_cast<float>(racer.speed);
    for (const float boost : boosts) {
        if (boost > time) {
            if (travelled + speed * (boost - time) >= raceLength) break;
            travelled += speed * (boost - time);
            time = boost;
        }
        speed += static_cast<float>(addSpeed);
    }
    return time + (raceLength - travelled) / speed;
}

struct Race {
    std::vector<Racer> racers;  ///< The one to help first.
    int boosters = 0, addSpeed = 0;
};

/// Draws races until one is fair: left alone, or with a booster too few, the racer on the sign loses; with the
/// boosters that it needs, given at a child's pace, it wins clearly; and the others are not so quick that there is no
/// time. At level C one booster is to spare.
Race MakeRace(Random& random, const Step& step) {
    constexpr int mostTries = 5000;
    const int count = step.ByLevel(2, 3, 4), needed = step.ByLevel(1, 2, 2);
    // When a child of that level has had time to give the first booster, and each further one.
    const float firstBoost = step.ByLevel(3.5f, 3.5f, 3.f), nextBoost = step.ByLevel(2.f, 2.f, 1.5f);
    const float margin = step.ByLevel(1.5f, 1.f, 0.7f), shortestRace = step.ByLevel(9.f, 8.f, 7.5f);
    std::vector<float> childBoosts;
    for (int i = 0; i < needed; ++i) childBoosts.push_back(firstBoost + nextBoost * static_cast<float>(i));
    const std::vector<float> tooFew(childBoosts.begin(), childBoosts.end() - 1);
    Race race{.boosters = step.ByLevel(1, 2, 3)};
    for (int tries = 0; tries < mostTries; ++tries) {
        race.addSpeed = step.ByLevel(random.Int(16, 22), random.Int(12, 16), random.Int(12, 16)) * 10;
        race.racers = {{random.Int(1, 2), step.ByLevel(random.Int(8, 11), random.Int(4, 6), random.Int(4, 6)) * 10}};
        for (int i = 1; i < count; ++i)
            race.racers.push_back(
                {random.Int(0, 2), step.ByLevel(random.Int(12, 22), random.Int(14, 19), random.Int(14, 19)) * 10});
        float fastest = std::numeric_limits<float>::max();
        for (std::size_t i = 1; i < race.racers.size(); ++i)
            fastest = std::min(fastest, Arrival(race.racers[i], {}, 0));
        if (fastest >= shortestRace && Arrival(race.racers[0], childBoosts, race.addSpeed) <= fastest - margin &&
            Arrival(race.racers[0], tooFew, race.addSpeed) >= fastest + 0.5f)
            return race;
    }
    throw std::runtime_error("no fair race was found");
}

Asset<Sprite> RacerSprite(const std::string& thing, bool facesRight) {
    const bool mirrored = facesRight == pictureFacesLeft;
    return Svg(racerSize,
               fmt::format(R"(<ellipse cx="105" cy="158" rx="80" ry="10" fill="#000000" opacity="0.15"/>)"
                           R"(<g transform="{}">{}</g>)",
                           mirrored ? "translate(210 0) scale(-1 1)" : "", NotoMarkup(thing, {105, 84}, 160)),
               {.pixelsPerUnit = 0.75f});
}

float LanePitch(int lanes) { return std::min(widestLane, lanesHeight / static_cast<float>(lanes)); }

Object& AddTrack(Object& example, int lanes, float way) {
    Object& track = AddNode(example, "Track");
    const float lanePitch = LanePitch(lanes);
    const float height = static_cast<float>(lanes) * lanePitch + 24;
    AddImage(track, "Ground", PlateSprite(Tint(leaf, 0.45f), 40), {0, lanesCentreY}, {trackWidth, height});
    for (int i = 0; const Vec2 place : Grid(lanes, 1, Vec2(lanePitch), {0, lanesCentreY})) {
        AddImage(track, "Lane", PlateSprite(i++ % 2 ? Tint(sun, 0.55f) : Tint(sun, 0.7f), 28), place,
                 {trackWidth - 24, lanePitch - 12});
    }
    AddImage(track, "Start", PlateSprite(white, 6), {-way * (startX - racerBox.x / 2 - 6), lanesCentreY},
             {12, height - 24});
    std::string checks;
    const int rows = static_cast<int>(height / 30);
    for (int row = 0; row < rows; ++row)
        checks += fmt::format(R"(<rect x="{}" y="{}" width="30" height="30" fill="{}"/>)", row % 2 * 30, row * 30, ink);
    Object& finish = AddImage(track, "Finish",
                              Svg(Vec2(60, rows * 30.f), R"(<rect width="60" height="100%" fill="#ffffff"/>)" + checks),
                              {way * finishX, lanesCentreY}, {60, rows * 30.f});
    AddBox(finish, {finishWidth, height}).isTrigger = true;
    // Over the track while there is room on the board, else on its top edge.
    const float flagY = std::min(height / 2 + 50, board::playArea.max.y - 50 - lanesCentreY);
    AddImage(finish, "Flag", Noto("chequered-flag"), {-way * 20, flagY}, Vec2(110));
    return track;
}

Object& AddTray(Object& example, const std::string& winner, int boosters) {
    AddCard(example, "Sign", signPlace, signSize, white);
    Object& sign = *example.FindChild("Sign");
    AddImage(sign, "Trophy", Noto("trophy"), {-100, 0}, Vec2(140));
    Play(AddImage(sign, "Winner", Noto(winner), {100, 0}, Vec2(150)), Pulse());
    const float width = boosterPitch * static_cast<float>(boosters) + 60;
    Object& tray = AddImage(example, "Tray", PlateSprite(Tint(lilac, 0.45f), 40),
                            {firstBoosterX + boosterPitch * static_cast<float>(boosters - 1) / 2, trayY},
                            {width, boosterSize.y + 30});
    AddBox(tray);
    return tray;
}

void HelpItWin(QuestionKit& kit) {
    kit.Manager<AssistRacingQManager>(QuestionCategory::VelocityPerceptual, "help_it_win");
    const Theme theme = kit.brief.GetTheme();
    for (Step& step : kit.Steps(2, 2, 2)) {
        const Race race = MakeRace(kit.random, step);
        const int count = static_cast<int>(race.racers.size());
        std::vector<std::string> things = kit.Things(count);
        if (step.level == Level::C) {
            // One of the others looks much like the racer to help.
            const auto [first, second] = theme.alike.at((step.index + 1) % theme.alike.size());
            things[0] = first;
            things[1] = second;
        }
        // The race runs one way or the other, by turns.
        const auto direction = step.index % 2 == 0 ? OjbectDirection::Left : OjbectDirection::Right;
        const float way = direction == OjbectDirection::Left ? 1.f : -1.f;
        AddTrack(step.Example(), count, way);
        Object& tray = AddTray(step.Example(), things[0], race.boosters);

        const std::vector<Vec2> lanes = Grid(count, 1, Vec2(LanePitch(count)), {0, lanesCentreY});
        const int answerLane = kit.AnswerPlace(count);
        std::vector<Ref<Object>> racers;
        for (int i = 0; i < count; ++i) {
            // Racer 0 is the one to help; the lanes are dealt so that it is not always in the same one.
            const int lane = (answerLane + i) % count;
            Object& element = step.Element({-way * startX, lanes[lane].y}, racerSize, i == 0);
            Object& body = AddImage(element, "Body", RacerSprite(things[i], way > 0), {}, racerSize);
            Play(body, Swing("", Property::Y, -4, 6, 0.36f));
            AddBox(element, racerBox).isTrigger = true;
            auto& racer = element.Add<AssistRacingQExampleObject>();
            // A puff of speed behind it, once it has been given a booster.
            racer.boostedMark = &Hidden(AddImage(element, "Dash", Noto("dashing-away"), {-way * 120, -20}, Vec2(110)));
            racer.boostedMark->SetAsFirstSibling();
            racer.directionState = direction;
            racer.startTime = race.racers[i].startTime;
            racer.moveSpeed = race.racers[i].speed;
            racers.emplace_back(&element);
        }
        // The boosters come after the racers, so that they are drawn over them.
        std::vector<Vec2> boosters;
        for (int i = 0; i < race.boosters; ++i) {
            const Vec2 at{firstBoosterX + boosterPitch * static_cast<float>(i), trayY};
            boosters.push_back(at);
            Object& element = step.Element(at, boosterSize, false);
            element.tag = "QObject A";
            Object& face = AddImage(element, "Face", CardSprite(sky, 95), {}, boosterSize);
            AddImage(face, "Bolt", Noto("high-voltage"), {0, 6}, Vec2(130));
            Play(face, Pulse("", 1.06f, 0.9f));
            AddBox(element, boosterSize + Vec2(20));
            auto& booster = element.Add<AssistRacingQObject>();
            booster.addSpeed = race.addSpeed;
            booster.defaultArea = &tray;
            booster.answerAreas = racers;
        }
        if (kit.brief.options.Has("seconds")) step.AddTimer(kit.brief.options["seconds"].Number());
        if (step.index == 0) AddPieceDragHint(step.Example(), boosters, boosterSize);
    }
}

const QuestionRecipe recipe("help_it_win", HelpItWin);

}  // namespace
}  // namespace zendalo::content
