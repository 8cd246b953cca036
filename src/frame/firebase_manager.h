#pragma once

#include "device/cloud_database.h"
#include "frame/observers.h"

namespace zendalo {

enum class ValueType { Str, Int, Float, Bool };

/// A default of the remote configuration.
struct RemoteConfigVariable {
    std::string name, defaultValue;
    ValueType valType = ValueType::Str;
    bool isOnlyForNewUser = false;

    RECORD_FIELDS(name, defaultValue, valType, isOnlyForNewUser)
};

/// Waits for a database operation, and returns whether it succeeded.
Task<bool> Succeeds(DatabaseCall call);

/// Brings the cloud services up, once in a run, as soon as the device is online.
class FirebaseManager final : public NetworkReachabilityObserver {
public:
    enum class DependencyCheckStatus { None, Checking, DependencyAvailable };

    static void Describe(Type<FirebaseManager>& type);

    static constexpr auto databaseReportSurveyDataRootNodeName = "report_survey_data";

    static inline Singleton<FirebaseManager> Instance;
    /// The root. Until it is set, every operation below it fails.
    static inline Static<DatabaseReference> databaseReference;
    static inline Static<Event<>> OnDatabaseInitialized;

    static bool IsDatabaseInitialized() { return databaseReference.IsSet(); }
    /// This device's node below `parent`: <parent>/<platform>/<id>.
    static DatabaseReference DeviceNode(const std::string& parent);

    std::vector<RemoteConfigVariable> configVariables;
    Event<> OnDependencyCheckedAsAvailable;

private:
    DependencyCheckStatus dependencyCheckStatus = DependencyCheckStatus::None;
    std::shared_ptr<CloudDatabase> database;

    void OnCreate() override;
    void OnUpdate() override;
    void UpdateObserver() override;
    Routine CheckDependencies();
    void InitializeDatabase();
    void InitializeRemoteConfig();
};

}  // namespace zendalo
