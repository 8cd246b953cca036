/*
 * Brings up the cloud database and the remote configuration once the network is reachable and a
 * database address is configured. An observer update starts the check, whose success event runs
 * both initializers. The status guards against a second start, and the per-frame update drives the
 * database's pending work from then on.
 */
#include "frame/firebase_manager.h"

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/application_controller.h"

namespace zendalo {

// The handle is taken by value, so the coroutine keeps its own copy while it is suspended.
// Anything but success, once no longer pending, counts as failure.
Task<bool> Succeeds(DatabaseCall call) {
    co_await Until([&] { return call->outcome != DatabaseOperation::Outcome::Pending; });
    co_return call->outcome == DatabaseOperation::Outcome::Succeeded;
}

void FirebaseManager::Describe(Type<FirebaseManager>& type) {
    type.Field("configVariables", &FirebaseManager::configVariables);
}

DatabaseReference FirebaseManager::DeviceNode(const std::string& parent) {
    return databaseReference.Child(parent)
        .Child(ApplicationController::Platform())
        .Child(ContentsDataManager::GetUserUniqueId());
}

void FirebaseManager::OnCreate() {
    Instance = this;
    OnDependencyCheckedAsAvailable.Add(this, &FirebaseManager::InitializeDatabase);
    OnDependencyCheckedAsAvailable.Add(this, &FirebaseManager::InitializeRemoteConfig);
}

void FirebaseManager::OnUpdate() {
    // There is no database until the check has succeeded.
    if (database) database->Poll();
}

void FirebaseManager::UpdateObserver() {
    if (NetworkReachabilityObservable::IsNetworkReachable() && dependencyCheckStatus == DependencyCheckStatus::None)
        StartRoutine(CheckDependencies());
}

Routine FirebaseManager::CheckDependencies() {
    dependencyCheckStatus = DependencyCheckStatus::Checking;
    co_await NextFrame();  // Every service has had its first frame by then.
    // The clients are built in, so all that they depend on is an address.
    const bool isAvailable = !ThisDevice().settings.databaseUrl.empty();
    // Going back to None lets a later observer update check again, while DependencyAvailable rules
    // out another initialization.
    dependencyCheckStatus = isAvailable ? DependencyCheckStatus::DependencyAvailable : DependencyCheckStatus::None;
    if (isAvailable) OnDependencyCheckedAsAvailable.Raise();
}

void FirebaseManager::InitializeDatabase() {
    Device& device = ThisDevice();
    database = std::make_shared<CloudDatabase>(device.http, device.settings.databaseUrl, device.settings.databaseToken);
    // Set before the event is raised, so that its listeners can already use the reference.
    databaseReference = DatabaseReference(database);
    OnDatabaseInitialized.Raise();
}

void FirebaseManager::InitializeRemoteConfig() {
    RemoteConfig::Values defaults;
    // If two variables share a name, the later default wins.
    for (const RemoteConfigVariable& variable : configVariables) defaults[variable.name] = variable.defaultValue;
    // The defaults go in before the fetch starts, so there are values to read until it finishes.
    ThisDevice().remoteConfig.SetDefaults(defaults);
    ThisDevice().remoteConfig.FetchAndActivate();
}

}  // namespace zendalo
