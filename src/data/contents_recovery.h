#pragma once

#include "base/date_time.h"
#include "base/record.h"
#include "device/cloud_database.h"
#include "frame/widgets.h"
#include "runtime/animator.h"
#include "runtime/controls.h"
#include "runtime/routine.h"

namespace zendalo {

struct UserData;

/// A request to rebuild lost chapters, and the operators' answer to it, in the cloud node of this device.
struct ContentsRecoveryInfo {
    static constexpr auto requested = "requested", ready = "ready", completed = "completed";

    std::string state;
    std::string appVersion;
    std::string osVersion;
    std::string deviceModel;
    /// As the parents typed them.
    std::string contentsCount;
    std::string contentsTopic;
    /// In an answer: the sessions of each kind to restore.
    int weekdayContentsCount = 0;
    int weekendContentsCount = 0;
    bool areAllCleared = true;
    /// In an answer that is not all cleared: the position, from 1, of the chapter that the child is on.
    int availableSessionCount = 0;

    /// A request from this device.
    static ContentsRecoveryInfo Of(std::string state, std::string contentsCount, std::string contentsTopic);

    /// Rebuilds the chapter list from an answer: story, story, game, until one kind is used up, then the other.
    /// Returns false, and changes nothing, for a malformed answer: one that restores nothing, has a negative count, or
    /// asks for more of a kind than the catalogue has or more chapters than the record holds (100).
    bool RebuildChapters(UserData& record, DateTime unlockUtcDateTime) const;

    RECORD_FIELDS(state, appVersion, osVersion, deviceModel, contentsCount, contentsTopic, weekdayContentsCount,
                  weekendContentsCount, areAllCleared, availableSessionCount)
};

/// Sends the parents' recovery request, and applies the operators' answer once it is there. A component of home.
class ContentsRecoveryManager final : public Component {
public:
    static constexpr auto recoveryInfoRootNodeName = "recovery_info";
    static constexpr int attemptsInARun = 10;

    static void Describe(Type<ContentsRecoveryManager>&) {}

    static inline Singleton<ContentsRecoveryManager> Instance;

    /// From a request whose write succeeded until its answer has been applied; kept across runs.
    static bool contentsRecoverRequested();
    static void SetContentsRecoverRequested(bool isRequested);

    bool isTryingRecovery = false;
    int tryingCountLimit = attemptsInARun;
    /// A request went out in this run, so its answer cannot be there yet.
    bool isRequestedToday = false;

    std::string state;
    int weekdayContentsCount = 0, weekendContentsCount = 0;
    bool areAllCleared = true;
    int availableSessionCount = 0;

    static Object& CreateBoardTo(Object& parent);
    /// Writes the request under this device's node, with a priority that sorts requests by day.
    static DatabaseCall UploadJsonDataToDatabase(const Json& json, DateTime dateTime);
    /// Reads the answer and, if it is ready, rebuilds the chapters. Refused while an attempt runs or none is left.
    void RecoverContents();

private:
    void OnCreate() override { Instance = this; }
    Routine TryRecovery();
};

/// The form in which parents ask for their child's chapters back. Only the current language's form shows.
class ContentsRecoveryBoard final : public Component {
public:
    static void Describe(Type<ContentsRecoveryBoard>& type);

    static inline Singleton<ContentsRecoveryBoard> instance;

    Ref<Animator> animator;
    Ref<Object> korInputFieldGroup, engInputFieldGroup, khmInputFieldGroup;
    Ref<InputField> korLastContentsCountInputField, engLastContentsCountInputField, khmLastContentsCountInputField;
    Ref<InputField> korLastContentsTopicInputField;

    InputField& lastContentsCountInputField() const;
    /// Korean asks for the count or the topic, the other languages for the count.
    bool inputFieldReady() const;

    void OnRecoveryRequestButtonClicked();
    void OnCancelButtonClicked();
    void OnConfirmDialogClose(bool isYes);
    void Exit();

private:
    void OnCreate() override;
    void OnDestroy() override;
    Routine SetRecoveryInfoToDatabase();
};

/// Removes the board at the end of its way out.
class ContentsRecoveryBoardUpDetection final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.Owner().Destroy(); }
};

}  // namespace zendalo
