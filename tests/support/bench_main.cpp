// Measures how quick and how lean the app is: frames in every activity, the map, storing, memory and the server.
// Each command prints lines of JSON, {"what": ..., "value": ..., "unit": ...}; scripts/bench makes the table of them.

#include <SDL_hints.h>
#include <fmt/core.h>
#include <malloc.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <ranges>
#include <set>
#include <thread>

#include "base/files.h"
#include "base/text.h"
#include "data/contents_data_manager.h"
#include "data/stored_record.h"
#include "device/http.h"
#include "frame/rest_api_call_helper.h"
#include "questions/question_data_manager.h"
#include "questions/question_handler.h"
#include "runtime/backends/sdl_window.h"
#include "runtime/camera.h"
#include "runtime/damage.h"
#include "runtime/painter.h"
#include "server/server.h"
#include "server/statistics.h"
#include "server/store.h"
#include "sessions/contents_controller.h"
#include "sessions/home/home_controller.h"
#include "support/catalogue.h"
#include "support/game_players.h"
#include "support/parent.h"
#include "support/players.h"
#include "support/screen_reader.h"
#include "weekend/weekend_handler.h"

namespace zendalo::testing {
namespace {

using Stopwatch = std::chrono::steady_clock;

double SecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double>(Stopwatch::now() - start).count();
}

void Print(const std::string& what, double value, const std::string& unit) {
    fmt::print("{}\n", Json::Of({{"what", what}, {"value", value}, {"unit", unit}}).Dump());
    std::fflush(stdout);
}

struct Samples {
    std::vector<double> values;

    void Add(double value) { values.push_back(value); }
    double Quantile(double q) const {
        if (values.empty()) return 0;
        std::vector<double> sorted = values;
        std::ranges::sort(sorted);
        return sorted.at(std::min(sorted.size() - 1, static_cast<std::size_t>(q * static_cast<double>(sorted.size()))));
    }
    double Max() const { return values.empty() ? 0 : std::ranges::max(values); }
};

/// Resident memory of this process now, and at most so far, in MiB.
double ResidentMiB(const char* field = "VmRSS:") {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field)) return std::stod(line.substr(std::strlen(field))) / 1024;
    }
    return 0;
}

/// What is in front: a question type, a game, a story video or home.
std::string ActivityInFront() {
    if (QuestionHandler::Instance && QuestionHandler::Instance->isFocused) {
        if (const QuestionManager* question = OpenQuestion()) return question->DynamicType().name;
        return "question scene";
    }
    if (ContentsController::Instance && ContentsController::contentControlStatus == ContentControlStatus::Playing) {
        if (ContentsController::Instance->eduSessionSceneType == EduSessionSceneType::Story) return "story video";
        if (WeekendQHandler::Instance && WeekendQHandler::Instance->eqManager)
            return WeekendQHandler::Instance->eqManager->DynamicType().name;
    }
    return "home";
}

/// The question types and the games; the rest are the screens between them.
bool IsActivity(const std::string& inFront) { return inFront.ends_with("QManager"); }

/// The frames of one thing in front.
struct Frames {
    std::string lesson;  ///< Where it was played first.
    Samples updates;
    /// Update and drawing of the frames that were drawn as samples.
    Samples drawn;
    /// The longest frame, whether drawn as a sample or not.
    double longest = 0;
};

/// Times every frame by what is in front: its update, and its drawing into the window when it is a sample.
///
/// Drawing a frame costs about a hundred times what updating it does, so only every `drawEvery`th frame of an
/// activity is drawn, as a sample of what drawing costs there, and a quarter as many of the screens between; and
/// besides, every frame whose update was slow or that brought something new to the front, so that the longest frames
/// have their drawing too. The window draws again only what changed since the frame that it last drew, so the frame
/// before a sample is drawn too, untimed: the sample then draws one frame's change, as the app does.
class FrameMeter {
public:
    static constexpr double slowUpdate = 0.005;

    std::map<std::string, Frames> frames;
    double longest = 0;
    std::string longestIn;

    FrameMeter(Harness& app, std::string lesson, int drawEvery)
        : app(app), lesson(std::move(lesson)), drawEvery(drawEvery) {
        app.onFrame = [this](double update) { Take(update); };
    }
    ~FrameMeter() { app.onFrame = nullptr; }

private:
    Harness& app;
    std::string lesson;
    int drawEvery;
    std::string inFront;

    void Take(double update) {
        const std::string activity = ActivityInFront();
        Frames& figures = frames[activity];
        if (figures.lesson.empty()) figures.lesson = lesson;
        figures.updates.Add(update);
        const std::size_t every = IsActivity(activity) ? drawEvery : 4 * drawEvery;
        const bool isSample = drawEvery > 0 && figures.updates.values.size() % every == 0;
        const bool isNew = std::exchange(inFront, activity) != activity;
        double frame = update;
        if (drawEvery > 0 && (isSample || isNew || update > slowUpdate)) {
            const auto start = Stopwatch::now();
            const bool isDrawn = World::Current().Draw();
            // A video's frame is decoded as it is drawn here; the app decodes it on a thread of its own.
            frame += SecondsSince(start) - app.TakeVideoDecodingSeconds();
            if (isDrawn && isSample) figures.drawn.Add(frame);
        } else if (drawEvery > 0 && (figures.updates.values.size() + 1) % every == 0) {
            World::Current().Draw();
            app.TakeVideoDecodingSeconds();
        }
        figures.longest = std::max(figures.longest, frame);
        if (frame > longest) longest = frame, longestIn = activity;
    }
};

/// Each chapter of the catalogue, as a kind and a content index, in the order in which a child gets them.
std::vector<std::pair<EduSessionType, int>> FirstChapters(std::size_t count) {
    std::vector<std::pair<EduSessionType, int>> chapters;
    for (const content::Lesson& lesson : AllLessons()) {
        if (chapters.size() < count && lesson.kind != EduSessionType::RuvoStoryEduSession)
            chapters.emplace_back(lesson.kind, lesson.number);
    }
    return chapters;
}

/// A chapter played through once at level B: each step of its seven questions once.
void MarkPlayedThrough(UserContentsData& chapter) {
    chapter.state = Constants::clearState;
    chapter.clearDateTimes.push_back(UtcNowText());
    if (!IsStory(chapter.Kind())) return;
    for (int question = 0; question < 7; ++question) {
        UserQuestionData& played = chapter.GetUserQuestionData(question, UtcNowText());
        for (int step = 0; step < 3; ++step)
            played.userDerivedQuestionData.push_back(
                {step, "B", {"Memory"}, UtcNowText(), 1, 4.5f, QuestionDataManager::CalculatePoint(1, 4.5f)});
    }
}

/// A child at level B at the end of the course: every other chapter of the catalogue played through, and `lesson`
/// open as the last. So each save is of a record as large as it grows.
void StoreChildAtTheEnd(Harness& app, const content::Lesson& lesson) {
    const std::pair played{lesson.kind, lesson.number};
    std::vector<std::pair<EduSessionType, int>> chapters;
    for (const auto& chapter : FirstChapters(1000))
        if (chapter != played) chapters.push_back(chapter);
    chapters.push_back(played);
    app.StoreChild("B", chapters);
    UserData record = *LoadRecord<UserData>(ContentsDataManager::userDataKey);
    for (UserContentsData& chapter : record.userContentsData) MarkPlayedThrough(chapter);
    record.userContentsData.back().state = Constants::openState;
    record.userContentsData.back().clearDateTimes.clear();
    record.userContentsData.back().userQuestionData.clear();
    record.lastOpenedChapterIndex = record.ChapterCount();
    StoreRecord(ContentsDataManager::userDataKey, record);
}

void PlayChapter(Harness& app, int chapterIndex) {
    const EduSessionType kind = app.StoredRecord().GetUserContentsData(chapterIndex).Kind();
    TapChapter(app, chapterIndex);
    WaitForSession(app);
    if (kind == EduSessionType::ZendaloGameEduSession) FinishGame(app, false);
    else PlayStoryUntilHome(app);
    TakeHomeNotices(app);
}

/// The fewest lessons, in catalogue order, that hold every question type and every game.
std::vector<content::Lesson> LessonsOfEveryActivity() {
    std::vector<content::Lesson> chosen;
    std::set<std::string> seen;
    for (content::Lesson& lesson : AllLessons()) {
        if (lesson.kind == EduSessionType::RuvoStoryEduSession) continue;
        std::set<std::string> brings;
        if (IsStory(lesson.kind)) {
            for (const BuiltQuestion& question : BuiltQuestionsOf(lesson)) {
                if (!seen.contains(question.type)) brings.insert(question.type);
            }
        } else if (const std::string game = lesson.source["game"]["recipe"].Text(); !seen.contains(game)) {
            brings.insert(game);
        }
        if (brings.empty()) continue;
        seen.insert(brings.begin(), brings.end());
        chosen.push_back(std::move(lesson));
    }
    return chosen;
}

std::string Milliseconds(double seconds) { return fmt::format("{:.2f}", seconds * 1000); }

/// Every activity played once, in a lesson that a child at the end of the course plays from the tap on its chapter
/// to home again. Prints the worst figures, and writes the table of every activity to `tableFile`.
void MeasureFrames(int drawEvery, const std::string& tableFile, const std::vector<std::string>& only) {
    const auto started = Stopwatch::now();
    std::map<std::string, Frames> all;
    double longest = 0;
    std::string longestIn;
    for (const content::Lesson& lesson : LessonsOfEveryActivity()) {
        if (!only.empty() && !std::ranges::count(only, lesson.Name())) continue;
        Harness app({.draws = true, .drawsOnScreen = true, .unpacksAside = true});
        StoreChildAtTheEnd(app, lesson);
        app.LaunchToHome();
        TakeHomeNotices(app);
        app.Wait(1);
        // Home is on the screen when the child taps, with its pictures on the display.
        if (drawEvery > 0) World::Current().Draw();
        FrameMeter meter(app, lesson.Name(), drawEvery);
        PlayChapter(app, app.StoredRecord().ChapterCount());
        for (auto& [activity, figures] : meter.frames) {
            Frames& into = all[activity];
            if (into.lesson.empty()) into.lesson = figures.lesson;
            for (auto [from, to] : {std::pair{&figures.updates, &into.updates}, {&figures.drawn, &into.drawn}})
                to->values.insert(to->values.end(), from->values.begin(), from->values.end());
            into.longest = std::max(into.longest, figures.longest);
        }
        if (meter.longest > longest)
            longest = meter.longest, longestIn = fmt::format("{}, in {}", lesson.Name(), meter.longestIn);
        std::size_t count = 0;
        for (const Frames& figures : meter.frames | std::views::values) count += figures.updates.values.size();
        fmt::print(stderr, "{}: {} frames, {:.0f} s so far\n", lesson.Name(), count, SecondsSince(started));
    }

    std::string table = fmt::format(
        "| in front | played in | frames | update, 99th percentile | update, worst | frames drawn (1 in {}) | "
        "with drawing, 99th percentile | longest frame |\n|---|---|---|---|---|---|---|---|\n",
        std::max(drawEvery, 0));
    std::string worstUpdateIn, worstDrawnIn;
    double worstUpdate = 0, worstDrawn = 0;
    int activities = 0;
    for (const auto& [inFront, figures] : all) {
        const double update = figures.updates.Quantile(0.99), drawn = figures.drawn.Quantile(0.99);
        table += fmt::format("| {} | {} | {} | {} ms | {} ms | {} | {} ms | {} ms |\n", inFront, figures.lesson,
                             figures.updates.values.size(), Milliseconds(update), Milliseconds(figures.updates.Max()),
                             figures.drawn.values.size(), Milliseconds(drawn), Milliseconds(figures.longest));
        if (!IsActivity(inFront)) continue;
        ++activities;
        if (update > worstUpdate) worstUpdate = update, worstUpdateIn = inFront;
        if (drawn > worstDrawn) worstDrawn = drawn, worstDrawnIn = inFront;
    }
    fmt::print(stderr, "{}", table);
    if (!tableFile.empty()) files::Write(tableFile, table, files::Durability::Rebuildable);
    Print("activities measured", activities, "");
    Print(fmt::format("frame without drawing, 99th percentile, worst activity ({})", worstUpdateIn), worstUpdate * 1000,
          "ms");
    Print(fmt::format("frame with drawing, 99th percentile, worst activity ({})", worstDrawnIn), worstDrawn * 1000,
          "ms");
    for (const char* screen : {"home", "story video"}) {
        if (!all.contains(screen)) continue;
        Print(fmt::format("frame without drawing, 99th percentile, {}", screen),
              all[screen].updates.Quantile(0.99) * 1000, "ms");
        Print(fmt::format("frame with drawing, 99th percentile, {}", screen), all[screen].drawn.Quantile(0.99) * 1000,
              "ms");
    }
    Print(fmt::format("longest frame from a chapter's tap to home again ({})", longestIn), longest * 1000, "ms");
    Print("time to measure the frames", SecondsSince(started), "s");
}

/// The median frame at home, with that many chapters on the map.
double MapFrame(std::size_t chapters) {
    Harness app({.draws = true, .drawsOnScreen = true, .unpacksAside = true});
    app.StoreChild("B", FirstChapters(chapters));
    app.LaunchToHome();
    app.Wait(3);
    TakeHomeNotices(app);
    Samples frames;
    app.onFrame = [&](double update) {
        const auto start = Stopwatch::now();
        World::Current().Draw();
        frames.Add(update + SecondsSince(start));
    };
    app.Wait(10);
    app.onFrame = nullptr;
    return frames.Quantile(0.5);
}

void Map() {
    const double four = MapFrame(4), hundred = MapFrame(100);
    Print("map frame with 4 chapters, median", four * 1000, "ms");
    Print("map frame with 100 chapters, median", hundred * 1000, "ms");
    Print("map frame with 100 chapters, against 4", hundred / four, "times");
}

/// What finding the changed rectangles costs the window where many pictures move at once: random quads on a screen
/// of 1280x720, each moved by (3, 2) pixels from one list to the next.
void Changes() {
    const auto texture = std::make_shared<LiveTexture>();
    for (const int count : {32, 100, 200, 400}) {
        std::mt19937 random(static_cast<unsigned>(count));
        std::uniform_real_distribution<float> x(0, 1180), y(0, 620), side(10, 100);
        std::vector<Rect> quads;
        for (int i = 0; i < count; ++i) {
            const Vec2 at{x(random), y(random)};
            quads.push_back({at, at + Vec2(side(random), side(random))});
        }
        const auto listOf = [&](Vec2 by) {
            return Painter::PaintOnly({1280, 720}, [&](Painter& painter) {
                for (const Rect& quad : quads) painter.Quad(texture, {quad.min + by, quad.max + by}, white);
            });
        };
        const DrawList before = listOf({0, 0}), after = listOf({3, 2});
        Samples times;
        std::size_t areas = 0;
        for (int round = 0; round < 200; ++round) {
            const auto start = Stopwatch::now();
            areas = ChangedAreas(before, after).size();
            times.Add(SecondsSince(start));
        }
        Print(fmt::format("changed rectangles of {} moving quads, median", count), times.Quantile(0.5) * 1000, "ms");
        Print(fmt::format("changed rectangles of {} moving quads, how many", count), static_cast<double>(areas), "");
    }
}

/// Of the pixels that a frame fills again, the share that only fully transparent texels reach: a picture's empty
/// margins, which leave the screen as it was. Counted over the draw list of each frame within the rectangles that
/// changed since the last, as the window draws them, on the moving screens.
void Margins() {
    // Whether each texel of a texture's level has some alpha, by the texture's id and level.
    std::map<std::pair<std::uint64_t, int>, Picture> seen;
    const auto pictureOf = [&](const DrawList::Batch& batch) -> const Picture* {
        if (!batch.texture || batch.texture->Drawing() || batch.texture->IsOpaque()) return nullptr;
        const auto key = std::pair(batch.texture->id, batch.level);
        auto found = seen.find(key);
        if (found == seen.end()) found = seen.emplace(key, batch.texture->Pixels(batch.level)).first;
        return &found->second;
    };
    const auto measure = [&](Harness& app, const std::string& where) {
        const Vec2 size{1280, 720};
        DrawList last = Painter::Paint(Camera::Main(), size);
        double filled = 0, empty = 0, changed = 0;
        for (int frame = 0; frame < 60; ++frame) {
            app.Step();
            World::Current().Draw();
            DrawList list = Painter::Paint(Camera::Main(), size);
            const std::vector<Rect> areas = ChangedAreas(last, list);
            const DrawList::Vertex* next = list.vertices.data();
            for (const DrawList::Batch& batch : list.batches) {
                const Picture* picture = pictureOf(batch);
                for (int i = 0; i + 2 < batch.vertexCount; i += 3, next += 3) {
                    const Vec2 a = next[0].position, b = next[1].position, c = next[2].position;
                    const float twice = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                    if (twice == 0) continue;
                    Rect box{glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c))};
                    box = box.Intersection(batch.clip);
                    for (const Rect& area : areas) {
                        const Rect part = box.Intersection(area);
                        for (float y = std::floor(part.min.y) + 0.5f; y < part.max.y; ++y) {
                            for (float x = std::floor(part.min.x) + 0.5f; x < part.max.x; ++x) {
                                // Barycentric weights of the pixel's centre.
                                const float wb = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / twice,
                                            wc = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / twice;
                                if (wb < 0 || wc < 0 || wb + wc > 1 || x < part.min.x || y < part.min.y) continue;
                                ++filled;
                                if (!picture || picture->width == 0) continue;
                                const Vec2 uv =
                                    next[0].uv + wb * (next[1].uv - next[0].uv) + wc * (next[2].uv - next[0].uv);
                                const int u = static_cast<int>(std::floor(uv.x * picture->width - 0.5f)),
                                          v = static_cast<int>(std::floor(uv.y * picture->height - 0.5f));
                                bool reaches = false;
                                for (int dv = 0; dv < 2 && !reaches; ++dv) {
                                    for (int du = 0; du < 2 && !reaches; ++du) {
                                        reaches = picture->At(std::clamp(u + du, 0, picture->width - 1),
                                                              std::clamp(v + dv, 0, picture->height - 1)) >>
                                                  24;
                                    }
                                }
                                if (!reaches) ++empty;
                            }
                        }
                    }
                }
                next += batch.vertexCount % 3;
            }
            for (const Rect& area : areas) changed += area.Size().x * area.Size().y;
            last = std::move(list);
        }
        const double screens = 60 * size.x * size.y;
        Print(fmt::format("{}: share of the screen drawn again a frame", where), 100 * changed / screens, "%");
        Print(fmt::format("{}: screens' worth filled a frame", where), filled / screens, "");
        Print(fmt::format("{}: of them, fully transparent texels only", where), 100 * empty / std::max(filled, 1.0),
              "%");
    };
    // Drawn, so that the window unpacks the pictures and the painter knows their margins.
    const Harness::Options drawn{.draws = true, .unpacksAside = true};
    {
        Harness app(drawn);
        app.Launch();
        app.Wait(4);
        measure(app, "the intro's first page");
        PassFirstRun(app, "B");
        app.Wait(4);
        measure(app, "home with the tutorial's hand");
    }
    Harness app(drawn);
    app.StoreChild("B", FirstChapters(4));
    app.LaunchToHome();
    app.Wait(4);
    measure(app, "home with a record");
    TapChapter(app, app.StoredRecord().lastOpenedChapterIndex);
    WaitForSession(app);
    app.WaitUntil("the first question", [] { return OpenQuestion() != nullptr; }, 600);
    app.Wait(2);
    measure(app, "the first question");
}

/// What a frame costs where nothing moves: the parents' area, and home after a while.
void Still() {
    Harness app({.draws = true, .drawsOnScreen = true, .unpacksAside = true});
    app.StoreChild("B", FirstChapters(4));
    app.LaunchToHome();
    const auto measure = [&](const std::string& where) {
        app.Wait(3);
        Samples updates, draws;
        int drawn = 0;
        app.onFrame = [&](double update) {
            const auto start = Stopwatch::now();
            drawn += World::Current().Draw() ? 1 : 0;
            updates.Add(update);
            draws.Add(SecondsSince(start));
        };
        app.Wait(10);
        app.onFrame = nullptr;
        Print(fmt::format("{}: update of a frame, median", where), updates.Quantile(0.5) * 1000, "ms");
        Print(fmt::format("{}: drawing of a frame, median", where), draws.Quantile(0.5) * 1000, "ms");
        Print(fmt::format("{}: frames drawn", where), 100.0 * drawn / static_cast<double>(draws.values.size()), "%");
    };
    measure("home");
    EnterParentsArea(app);
    measure("the parents' area");
}

/// Storing the progress record after a step, when it holds 100 chapters that were all played through.
void Store() {
    Harness app;
    app.StoreChild("B", FirstChapters(100));
    app.LaunchToHome();
    UserData& record = ContentsDataManager::Record();
    for (UserContentsData& chapter : record.userContentsData) MarkPlayedThrough(chapter);
    Samples stores;
    for (int i = 0; i < 200; ++i) {
        const auto start = Stopwatch::now();
        ContentsDataManager::UpdateUserData(record, false, true);
        stores.Add(SecondsSince(start));
    }
    Print("storing a step in a full record of 100 chapters, median", stores.Quantile(0.5) * 1000, "ms");
    Print("storing a step in a full record of 100 chapters, worst", stores.Max() * 1000, "ms");
    Print("size of that record", static_cast<double>(ToJson(record).Dump().size()) / 1024, "KiB");
}

/// What the process holds, in MiB: its resident memory once the allocator has given back the pages that it has
/// free, and the heap in use.
struct Held {
    double resident = 0, heap = 0;

    static Held Now() {
        malloc_trim(0);
        const struct mallinfo2 heap = mallinfo2();
        return {ResidentMiB(), static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20)};
    }
};

/// Memory while one run of the app plays `lessons` lessons, as a child does from the first launch on: the chapter
/// of each day that brings one, with the app in the background overnight. Frames are drawn as `frames` draws them,
/// one in `drawEvery`. After each lesson the harness forgets the requests and analytics events that it keeps, so
/// that what grows is what the app and the server in the same process hold.
void Memory(int drawEvery, int lessons) {
    constexpr int measuredFrom = 5;
    Harness app({.draws = true, .drawsOnScreen = true, .unpacksAside = true});
    long frame = 0;
    bool drawsAll = false;
    app.onFrame = [&](double) {
        if (++frame % drawEvery == 0 || drawsAll) World::Current().Draw();
    };
    std::vector<Held> held;
    int days = 0;
    // Each reading is taken with the map scrolled back to its start, so that every one shows the same part of it,
    // after home has drawn every frame for as long as the display keeps a picture that is not drawn: what is held
    // then is what that view needs, and not the pictures of the map that the drags went past. Between lessons home
    // rests wherever the open chapter lies.
    const auto toStartOfMap = [&] {
        for (int drags = 0; !HomeController::instance->FindChapterButton(1); ++drags) {
            if (drags == 40) throw std::runtime_error("the map does not go back to its start");
            app.Drag({-4, -3.5f}, {4, -3.5f}, 0.3);
            app.Wait(1);
        }
        for (int drags = 0; drags < 2; ++drags) {  // The first chapter may show from beside its background.
            app.Drag({-4, -3.5f}, {4, -3.5f}, 0.3);
            app.Wait(1);
        }
        drawsAll = true;
        app.Wait(SdlWindow::keptDraws / 60.0 + 1);
        drawsAll = false;
    };
    const auto measure = [&](int chapter) {
        toStartOfMap();
        app.http.sent = {};
        app.analytics.events = {};
        app.system.openedUrls = {};
        held.push_back(Held::Now());
        fmt::print(stderr,
                   "lesson {}: chapter {} on day {}, {:.1f} MiB resident ({:.1f} anonymous, {:.1f} of files), {:.1f} "
                   "MiB of heap in use\n",
                   held.size(), chapter, days, held.back().resident, ResidentMiB("RssAnon:"),
                   ResidentMiB("RssFile:") + ResidentMiB("RssShmem:"), held.back().heap);
    };
    PassFirstRun(app, "B");
    app.Tap("Tutorial Button");
    WaitForSession(app);
    PlayStoryUntilHome(app);
    TakeHomeNotices(app);
    measure(1);
    while (std::ssize(held) < lessons) {
        for (int open; std::ssize(held) < lessons &&
                       (open = app.StoredRecord().lastOpenedChapterIndex) != UserData::noOpenChapter;) {
            // A chapter that came while the app was in the background may lie beyond the part of the map in view.
            for (int drags = 0; !HomeController::instance->FindChapterButton(open); ++drags) {
                if (drags == 40) throw std::runtime_error(fmt::format("chapter {} is not on the map", open));
                app.Drag({4, -3.5f}, {-4, -3.5f}, 0.3);
                app.Wait(1);
            }
            PlayChapter(app, open);
            measure(open);
        }
        World::Current().SetFocused(false);
        World::Current().SetPaused(true);
        app.clock.Advance(DateTime::secondsPerDay);
        World::Current().SetPaused(false);
        World::Current().SetFocused(true);
        app.Wait(2);
        TakeHomeNotices(app);
        if (++days > 400) throw std::runtime_error("the chapters stopped coming");
    }
    std::string lessonRow = "| lesson |", residentRow = "| resident, MiB |", heapRow = "| heap in use, MiB |";
    for (std::size_t i = 0; i < held.size(); ++i) {
        lessonRow += fmt::format(" {} |", i + 1);
        residentRow += fmt::format(" {:.1f} |", held[i].resident);
        heapRow += fmt::format(" {:.1f} |", held[i].heap);
    }
    fmt::print(stderr, "{}\n{}\n{}\n", lessonRow, residentRow, heapRow);
    const Held& from = held.at(std::min<std::size_t>(measuredFrom, held.size()) - 1);
    Print(fmt::format("resident memory of the test process after the {}th lesson", measuredFrom), from.resident, "MiB");
    Print(fmt::format("resident memory of the test process after the {}th lesson, {} days on", held.size(), days),
          held.back().resident, "MiB");
    Print(fmt::format("resident memory of the test process at most, in {} lessons", held.size()), ResidentMiB("VmHWM:"),
          "MiB");
    Print(fmt::format("growth of resident memory from the {}th lesson to the {}th", measuredFrom, held.size()),
          held.back().resident - from.resident, "MiB");
    Print(fmt::format("growth of the heap in use from the {}th lesson to the {}th", measuredFrom, held.size()),
          held.back().heap - from.heap, "MiB");
}

Json Report(int content) {
    Json::Array points;
    for (const std::string_view category : server::statistics::categories)
        points.push_back(Json::Of({{"category", category}, {"point", 5.5}}));
    return Json::Of({{"__contentIndex", content},
                     {"__level", "B"},
                     {"__birthday", "2019/03"},
                     {"__creationDateTime", "2024-05-01 03:00:00"},
                     {"__isLocked", true},
                     {"_points", points}});
}

/// A report upload of one device, as the app sends it.
std::string ReportUpload(const std::string& device, int content) {
    return RestApiCallHelper::EscapeBody(
        Json::Of(
            {{"data", Json::Array{Report(content)}}, {"userId", device}, {"appType", "iOS"}, {"date", "2024-05-01"}})
            .Dump());
}

Settings ServerSettings(const std::string& folder) {
    Settings settings;
    settings.apiKey = std::string(40, 'k');
    settings.databaseToken = "device";
    settings.operatorToken = "operator";
    settings.listen = "127.0.0.1:0";
    settings.serverFolder = folder + "/server";
    settings.catalogueFolder = folder + "/catalogue";
    return settings;
}

HttpResponse Send(CurlHttp& http, const server::Server& server, std::string method, const std::string& path,
                  std::string body = "") {
    const auto call = http.Send({std::move(method),
                                 fmt::format("http://127.0.0.1:{}{}", server.Port(), path),
                                 {{"X-API-KEY", std::string(40, 'k')}, {"Content-Type", "application/json"}},
                                 std::move(body)});
    while (!call->response) http.Wait(100);
    return *call->response;
}

constexpr auto reportService = "/prod/lessonreportdata";

void ReportPosts() {
    const TemporaryFolder folder;
    const server::Server server(ServerSettings(folder.path));
    constexpr int clients = 32;
    constexpr double seconds = 5;
    std::atomic<int> stored = 0, refused = 0;
    std::vector<std::thread> threads;
    const auto start = Stopwatch::now();
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            CurlHttp http;
            for (int content = 1; SecondsSince(start) < seconds; ++content) {
                const HttpResponse reply = Send(http, server, "POST", reportService,
                                                ReportUpload(fmt::format("device-{}", client), content % 70 + 1));
                ++(reply.status == 200 ? stored : refused);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    Print("report POSTs on disk, 32 clients", stored / SecondsSince(start), "per second");
    if (refused) Print("report POSTs refused", refused.load(), "");
}

/// The median time of a statistics GET, when the store already holds that many reports of one lesson.
double StatisticsGet(int reports) {
    const TemporaryFolder folder;
    const Settings settings = ServerSettings(folder.path);
    {
        server::Store store(settings.serverFolder);
        const Json report = Report(1);
        store.Transact([&](Sqlite& sql) {
            for (int i = 0; i < reports; ++i) {
                const std::string device = fmt::format("device-{}", i);
                sql.Run("INSERT INTO reports VALUES (?1, ?2, ?3, ?4, ?5)",
                        {device, std::int64_t{1}, std::string("B"), std::string("2024-05-01 03:00:00"), report.Dump()});
                server::statistics::Include(sql, report);
            }
        });
    }
    const server::Server server(settings);
    CurlHttp http;
    Samples gets;
    for (int i = 0; i < 300; ++i) {
        const auto start = Stopwatch::now();
        const HttpResponse reply = Send(http, server, "GET", std::string(reportService) + "/contentindex/1");
        if (reply.status != 200) throw std::runtime_error("the statistics GET failed: " + reply.body);
        gets.Add(SecondsSince(start));
    }
    return gets.Quantile(0.5);
}

void StatisticsGets() {
    const double thousand = StatisticsGet(1'000), million = StatisticsGet(1'000'000);
    Print("statistics GET with a thousand reports, median", thousand * 1000, "ms");
    Print("statistics GET with a million reports, median", million * 1000, "ms");
    Print("statistics GET with a million reports, against a thousand", million / thousand, "times");
}

/// Starts the real app and waits until the middle of the screen changes: its first picture. Then ends it.
void FirstPicture(const std::vector<std::string>& command) {
    const ScreenReader screen;
    const unsigned long empty = screen.MiddlePixel();
    const auto start = Stopwatch::now();
    const pid_t app = fork();
    if (app == 0) {
        std::vector<char*> arguments;
        for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        execv(arguments.front(), arguments.data());
        _exit(127);
    }
    while (screen.MiddlePixel() == empty) {
        if (SecondsSince(start) > 30 || waitpid(app, nullptr, WNOHANG) == app)
            throw std::runtime_error("the app showed nothing");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    Print("process start to first picture", SecondsSince(start), "s");
    kill(app, SIGTERM);
    waitpid(app, nullptr, 0);
}

}  // namespace
}  // namespace zendalo::testing

int main(int argc, char** argv) try {
    using namespace zendalo::testing;
    CLI::App command("Measures the app and the server; scripts/bench runs every part and makes the table.");
    command.require_subcommand(1);
    // A frame is timed for the work it takes, not for the wait for the screen's next refresh that follows it: the
    // window would otherwise hold every drawn frame to 16.7 ms at the least, and a frame that is quick would look
    // as long as one that just makes it.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    int drawEvery = 12;
    std::string table;
    CLI::App* frames = command.add_subcommand(
        "frames", "Frames without and with drawing in every activity, and from a chapter's tap to home again");
    std::vector<std::string> lessons;
    frames->callback([&] { MeasureFrames(drawEvery, table, lessons); });
    frames->add_option("--lesson", lessons, "Plays only these of the lessons, such as story/1");
    frames->add_option("--draw-every", drawEvery, "Draws one frame in so many, besides the slow and the new ones")
        ->capture_default_str();
    frames->add_option("--table", table, "Writes the figures of every activity to this file, as a Markdown table");
    CLI::App* memory = command.add_subcommand("memory", "Memory over the lessons of one run");
    int lessonCount = 30;
    memory->callback([&] { Memory(drawEvery, lessonCount); });
    memory->add_option("--draw-every", drawEvery, "Draws one frame in so many")->capture_default_str();
    memory->add_option("--lessons", lessonCount, "Plays so many lessons")->capture_default_str();
    command.add_subcommand("map", "Home with 4 chapters against 100")->callback(Map);
    command.add_subcommand("still", "Frames where nothing moves")->callback(Still);
    command.add_subcommand("margins", "The share of the pixels drawn again that empty margins take")->callback(Margins);
    command.add_subcommand("changes", "Finding what changed between two lists of many moving quads")->callback(Changes);
    command.add_subcommand("store", "Storing a step in a full record")->callback(Store);
    command.add_subcommand("posts", "Report uploads from 32 clients")->callback(ReportPosts);
    command.add_subcommand("statistics", "A statistics GET over many reports")->callback(StatisticsGets);
    std::vector<std::string> app;
    command.add_subcommand("first-picture", "The real app's start, to its first picture on the screen")
        ->callback([&] { FirstPicture(app); })
        ->add_option("app", app, "The app's program and its arguments")
        ->required();
    CLI11_PARSE(command, argc, argv);
} catch (const std::exception& error) {
    std::fprintf(stderr, "zendalo-bench: %s\n", error.what());
    return 1;
}
