#pragma once

#include "base/date_time.h"

namespace zendalo {

/// The device's wall clock and time zone. Safe to read from any thread.
class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime UtcNow() const = 0;
    virtual DateTime ToLocal(DateTime utc) const = 0;
    virtual DateTime ToUtc(DateTime local) const = 0;

    DateTime LocalNow() const { return ToLocal(UtcNow()); }
};

class SystemClock final : public Clock {
public:
    DateTime UtcNow() const override { return DateTime::SystemUtcNow(); }
    DateTime ToLocal(DateTime utc) const override;
    DateTime ToUtc(DateTime local) const override;
};

}  // namespace zendalo
