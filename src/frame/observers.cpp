/*
 * Turns polled state into events and ties components to them. The observables compare a value with
 * the one last seen, each frame or physics step, and raise their event on a difference. Observers
 * subscribe at their start and unsubscribe when destroyed, finding the event through the
 * observable's singleton.
 */
#include "frame/observers.h"

#include "data/contents_data_manager.h"
#include "device/device.h"
#include "frame/localization_manager.h"

namespace zendalo {

void LanguageChangeObservable::OnUpdate() {
    // Without handlers the new id is not taken in, so a load that completes before anyone listens
    // is still announced once a handler is there.
    if (!OnLanguageChanged.HasHandlers()) return;
    const int id = LocalizationManager::instance->valueChangedId;
    // Several loads between two frames raise the event once: going from 1 to 3 is a single
    // difference.
    if (std::exchange(latestValueChangedId, id) != id) OnLanguageChanged.Raise();
}

void UserNameChangeObservable::OnUpdate() {
    const UserData* record = ContentsDataManager::GetUserData();
    if (!record || record->name == latestUserName) return;
    // Stored before the event is raised, because handlers read latestUserName.
    latestUserName = record->name;
    OnUserNameChanged.Raise();
}

bool NetworkReachabilityObservable::IsNetworkReachable() { return ThisDevice().system.IsOnline(); }

void NetworkReachabilityObservable::OnPhysicsStep() {
    const bool isReachable = IsNetworkReachable();
    if (std::exchange(_latestNetworkReachability, isReachable) != isReachable) OnNetworkReachabilityChanged.Raise();
}

void Observer::Subscribe() {
    // An observer cannot start without its observable, whereas Unsubscribe accepts its absence.
    if (!Observed()) throw AbsentError();
    Observed()->Add(this, &Observer::UpdateObserver);
}

void Observer::Unsubscribe() {
    if (Observed()) Observed()->Remove(this, &Observer::UpdateObserver);
}

void Observer::OnStart() {
    Subscribe();
    UpdateObserver();
}

Event<>* LanguageChangeObserver::Observed() const {
    return LanguageChangeObservable::instance ? &LanguageChangeObservable::instance->OnLanguageChanged : nullptr;
}

Event<>* UserNameChangeObserver::Observed() const {
    return UserNameChangeObservable::instance ? &UserNameChangeObservable::instance->OnUserNameChanged : nullptr;
}

Event<>* NetworkReachabilityObserver::Observed() const {
    return NetworkReachabilityObservable::Instance
               ? &NetworkReachabilityObservable::Instance->OnNetworkReachabilityChanged
               : nullptr;
}

}  // namespace zendalo
