#pragma once

#include "runtime/component.h"

namespace zendalo {

/// Raises its event after every completed load of the localized texts.
class LanguageChangeObservable final : public Component {
public:
    static inline Singleton<LanguageChangeObservable> instance;

    Event<> OnLanguageChanged;

private:
    int latestValueChangedId = 0;

    void OnCreate() override { instance = this; }
    void OnUpdate() override;
};

/// Raises its event whenever the child's name differs from the one last seen.
class UserNameChangeObservable final : public Component {
public:
    static inline Singleton<UserNameChangeObservable> instance;

    std::optional<std::string> latestUserName;
    Event<> OnUserNameChanged;

private:
    void OnCreate() override { instance = this; }
    void OnUpdate() override;
};

/// Raises its event at the first physics step, and then whenever the device goes online or offline.
class NetworkReachabilityObservable final : public Component {
public:
    static inline Singleton<NetworkReachabilityObservable> Instance;

    static bool IsNetworkReachable();

    Event<> OnNetworkReachabilityChanged;

private:
    std::optional<bool> _latestNetworkReachability;

    void OnCreate() override { Instance = this; }
    void OnPhysicsStep() override;
};

/// A component whose UpdateObserver follows an observable's event from its first frame until it is destroyed.
class Observer : public Component {
protected:
    virtual void UpdateObserver() = 0;

    void Subscribe();
    void Unsubscribe();

    /// Subscribes, and updates once.
    void OnStart() override;
    void OnDestroy() override { Unsubscribe(); }

private:
    /// Null once the observable is gone, as at shutdown.
    virtual Event<>* Observed() const = 0;
};

class LanguageChangeObserver : public Observer {
    Event<>* Observed() const final;
};

/// Unlike the others it does not update at its start.
class UserNameChangeObserver : public Observer {
protected:
    void OnStart() override { Subscribe(); }

private:
    Event<>* Observed() const final;
};

/// The base of every manager that talks to a server.
class NetworkReachabilityObserver : public Observer {
    Event<>* Observed() const final;
};

}  // namespace zendalo
