#pragma once

#include "base/json.h"

namespace zendalo {

/// The usage-analytics service. This base keeps and sends nothing.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void SetUserId(const std::string&) {}
    virtual void SetUserProperty(const std::string& /*name*/, const std::string& /*value*/) {}
    virtual void LogEvent(const std::string& /*name*/, const Json::Members& /*parameters*/) {}
    virtual void ReportAppActivation() {}
    /// The frame loop calls it.
    virtual void Poll() {}
};

}  // namespace zendalo
