#pragma once

#include "base/json.h"
#include "server/store.h"

namespace zendalo::server {

/// The lesson reports of every device: one for each content index and level. The statistics follow every change.
class LessonReports {
public:
    explicit LessonReports(Store& store) : store(store) {}

    /// Stores the report of an upload, in place of any that the device sent for that lesson and level.
    void Add(const Json& upload);
    /// Holds for the report whether it has arrived yet or not.
    void Unlock(const std::string& device, const Json& request);
    void RemoveAll(const std::string& device);

    /// Oldest first, or null when there are none.
    Json Of(const std::string& device) const;

private:
    Store& store;
};

}  // namespace zendalo::server
