#pragma once

#include "frame/observers.h"
#include "sessions/content_files.h"
#include "sessions/edu_session_info.h"

namespace zendalo {

struct UserContentsData;

enum class EduSessionResourceDownloadType { NormalDownload, Predownload };
enum class ContentLoadTaskStatus { None, NotSucceeded, Succeeded };

/// Brings one chapter's bundle and videos onto the device. The normal one drives the load board and tells the child
/// of failures; a predownloader works silently on the next chapter, and ends at its first failure.
class EduSessionResourceDownloader final : public NetworkReachabilityObserver {
public:
    static constexpr int leastFreeMegabytes = 100;

    bool isInitialized = false;

    /// Destroys the component when there is no such chapter.
    void Init(int chapterIndex, EduSessionResourceDownloadType type);
    Routine DownloadEduSessionResource();
    void TerminateEduSessionResourceDownload(bool forcesUnload);

private:
    EduSessionResourceDownloadType eduSessionResourceDownloadType{};
    EduSessionInfo eduSessionInfo;
    std::optional<ContentInfo> contentInfo;  ///< Nothing while offline.
    std::map<std::string, ContentLoadTaskStatus> contentLoadTaskCheckList;
    /// Each of these two failures is told at most once, and only of an online download.
    bool reportsDisconnection = false, reportsTaskFailure = false;
    bool hasFailed = false;

    bool IsNormal() const { return eduSessionResourceDownloadType == EduSessionResourceDownloadType::NormalDownload; }
    UserContentsData& Chapter() const;
    std::string BundleKey() const;
    std::string StoryPath(int storyIndex) const;
    void ShowProgress(float percent) const;

    void UpdateObserver() override;
    void Fail(ContentLoadFailType type);
    void FailTask();
    void TerminateOnContentLoadFail(ContentLoadFailType contentLoadFailType);
    bool CheckStorage();
    bool CheckIfAppUpdateIsRequired();

    bool AreAllStoryVideosExist() const;
    bool IsCacheAvailable(int cachedVersion) const;
    bool IsResourcesAvailable() const;

    void LoadQuestionBundle();
    void PrepareVideos(int cachedVersion);
    void CheckIfDevelopmentReportDataBucketsExist() const;
    void SetContentsInfo(int cachedVersion);
    void DownloadStoryAnimations();
    Routine BatchDownloadStoryAnimationFile(std::vector<std::pair<std::string, std::string>> contentDownloadList);
    Routine CheckEndingVideo();
    Routine CheckIfEduSessionResourcesAreReady();
    void MarkEduSessionIsCached();
};

}  // namespace zendalo
