#pragma once

#include <map>

#include "runtime/component.h"
#include "sessions/edu_session_info.h"

namespace zendalo {

class Bundle;
class EduSessionResourceDownloader;

enum class ContentControlStatus {
    None,
    Initialized,  ///< A session is being prepared.
    Playing,      ///< Its first scene has been shown.
};

enum class EduSessionSceneType { Story, Question };

enum class EduSessionSceneMoveType {
    MoveToHome,
    HeadToStoryFromHome,
    HeadToQuestionFromHome,
    HeadToStoryFromQuestion,
    HeadToEndingFromQuestion,
    HeadToQuestionFromQuestion,
    HeadToQuestionFromStory,
    HeadToEndingFromStory,
    BackToQuestionFromStory,
    BackToStoryFromEnding,
    BackToStoryFromQuestion,
    BackToQuestionFromQuestion,
    SkipToEndingFromStory,
    SkipToQuestionFromStory,
    SkipToQuestionFromQuestion,
    SkipToStoryFromQuestion,
    SkipToEndingFromQuestion,
};

/// Owns the one edu session that can run at a time, from its download to the return home.
class ContentsController final : public Component {
public:
    static inline Singleton<ContentsController> Instance;
    static inline Static<ContentControlStatus> contentControlStatus;

    static bool IsPreparingContent() { return contentControlStatus == ContentControlStatus::Initialized; }
    static std::string QuestionSceneOf(EduSessionType eduSessionType);

    EduSessionInfo eduSessionInfo;
    std::map<std::string, std::shared_ptr<Bundle>> questionAssetBundles;
    EduSessionSceneType eduSessionSceneType = EduSessionSceneType::Story;
    std::vector<std::string> questionCategory;
    int storyIndex = -1;  ///< Equal to the story length during the ending.
    int questionIndex = -1;
    int derivedIndex = 0;
    int languageIdentifierIndex = 0;  ///< The value of the session's Language.

    /// The bundle of the running session. Throws when it is not loaded.
    Bundle& QuestionBundle() const;

    // The road of a session's start, in this order.
    void Init(int chapterIndex);
    void DownloadEduSession() { StartRoutine(Download()); }
    void StartEduSession();
    void AnimateSessionStartEffect();
    void PlaySessionStartEffectAudio();
    void LoadEduSessionFirstScene() { StartRoutine(ShowFirstScene()); }

    /// Every move between home, story, question and ending. It may mark the chapter as cleared.
    void MoveEduSessionScene(EduSessionSceneMoveType move);

    /// Tells the child and stops the load board, which ends the session.
    void NotificateLoadFail(ContentLoadFailType contentLoadFailType);
    void AnimateSessionClearEffect();
    void SetEduSessionInfo(const EduSessionInfo& info) { eduSessionInfo = info; }
    void DisposeEduSessionInfo() { eduSessionInfo = {}; }

    static void UnloadQuestionAssetBundle(const EduSessionInfo& info);
    void RemoveAllStoryVideos();
    void RemoveEndingVideo();
    void UnmarkEduSssionFromCache();

    /// Ends the session. Safe when none runs.
    void Exit();
    void Reset();

private:
    Ref<EduSessionResourceDownloader> eduSessionResourceDownloader, eduSessionResourcePredownloader;
    bool isStoryEduSessionFirstStoryFinishAnalyticsEventLogTriggered = false;
    bool isStoryEduSessionLastQuestionFinishAnalyticEventLogTriggered = false;

    void OnCreate() override { Instance = this; }
    Routine Download();
    Routine ShowFirstScene();
    void OnEduSessionFirstSceneLoaded();

    static void LoadStoryScene();
    static void LoadQuestionScene(EduSessionType eduSessionType);
    void MoveForwardToStory();
    void MoveFowardToQuestion();
    Routine FocusStoryScene();
    Routine FocusStoryEduSessionQuestionScene();
    /// After every move, whatever it was: the clear rule, until a first clear has been marked.
    void OnEduSessionSceneMoved();
    void CheckEduSessionClearCondition();
};

}  // namespace zendalo
