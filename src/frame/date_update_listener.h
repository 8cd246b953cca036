#pragma once

#include "base/date_time.h"
#include "runtime/component.h"

namespace zendalo {

/// Runs the chapter-state update again when local midnight passes, and catches up on one that had to be skipped,
/// so that a device that is never restarted still gets its new chapters.
class DateUpdateListener final : public Component {
public:
    void SetDateUpdateDuration();

private:
    double initialTime = 0;
    DateTime initialDateTime;
    double dateUpdateDuration = 0;

    void OnStart() override { SetDateUpdateDuration(); }
    void OnApplicationPause(bool isPaused) override;
    void OnUpdate() override;
    bool IsAnotherDay() const;
};

}  // namespace zendalo
