#pragma once

#include "questions/question_manager.h"
#include "support/harness.h"

namespace zendalo::testing {

/// Makes one attempt at the current step, whose pieces are showing: to its solution, or with `errs` to one wrong
/// answer. It may read the scene to decide where to touch, and never calls into it.
using PlayAttempt = std::function<void(Harness& app, QuestionManager& manager, bool errs)>;

/// A question type's test file names its player through a constant: `const PlayerOf<ClickOneQManager> player(Play);`
void RegisterPlayer(const std::string& managerType, PlayAttempt play);

/// Whether a question can be answered wrongly at all. A player names such a test only if that is not always so.
using ErrTest = bool (*)(const QuestionManager& manager);
inline bool NeverErrs(const QuestionManager&) { return false; }
/// For a type that can be wrong only by running out of time: whether the current step has a time bar.
bool IsTimed(const QuestionManager& manager);
void RegisterErrTest(const std::string& managerType, ErrTest canErr);
bool CanErr(const QuestionManager& manager);

template <class Manager>
struct PlayerOf {
    explicit PlayerOf(void (*play)(Harness&, Manager&, bool errs), ErrTest canErr = nullptr) {
        if (canErr) RegisterErrTest(ClassName(typeid(Manager)), canErr);
        RegisterPlayer(ClassName(typeid(Manager)), [play](Harness& app, QuestionManager& manager, bool errs) {
            play(app, dynamic_cast<Manager&>(manager), errs);
        });
    }
};

/// What a player of a type whose steps show something to remember first sees: it is called on every frame in which
/// the players wait and such a question is in front, whether or not it takes answers yet.
using WatchStep = std::function<void(const QuestionManager& manager)>;
void RegisterWatcher(const std::string& managerType, WatchStep watch);

/// `const WatcherOf<CardFlipQManager> watcher(Remember);`
template <class Manager>
struct WatcherOf {
    explicit WatcherOf(void (*watch)(const Manager&)) {
        RegisterWatcher(ClassName(typeid(Manager)),
                        [watch](const QuestionManager& manager) { watch(dynamic_cast<const Manager&>(manager)); });
    }
};

/// The current step's pieces with that tag.
std::vector<Object*> Pieces(const QuestionManager& manager, std::string_view tag);

/// Touches nothing until the current step's time has run out, and it has been taken away.
void LetTheTimeRunOut(Harness& app, const QuestionManager& manager);

/// The manager of the question whose pieces can be answered right now, or null.
QuestionManager* OpenQuestion();
QuestionManager& WaitForQuestion(Harness& app);

/// Called with "start", "middle" and "end".
using Moment = std::function<void(const std::string& name)>;

/// Plays the question in front through its remaining steps. With `makesMistakes` each step's first attempt is wrong.
void FinishQuestion(Harness& app, bool makesMistakes, const Moment& onMoment = {});

/// Taps a chapter of the map. WaitForSession then waits for its first scene.
void TapChapter(Harness& app, int chapterIndex);
void WaitForSession(Harness& app);
/// Plays the running story session to its end, and waits until home takes input again.
void FinishStory(Harness& app, bool makesMistakes = false);
void WaitForHome(Harness& app);
/// The same, but a report that pops up at home is left open.
void PlayStoryUntilHome(Harness& app, bool makesMistakes = false);
void WaitForHomeOrReport(Harness& app);

/// Answers what home shows after a session or at a launch, as a parent would who wants nothing more (the gift, a
/// report, the survey's invitation, the review prompt, notices), until home takes input. Notes the notices' texts.
void TakeHomeNotices(Harness& app, std::vector<std::string>* notices = nullptr);

/// From the first launch to the tutorial, as a parent would: the pages, the terms, the level.
void PassFirstRun(Harness& app, const std::string& level, const Moment& onMoment = {});

}  // namespace zendalo::testing
