#pragma once

#include "runtime/static.h"

namespace zendalo {

/// Says, across restarts, that one kind of data has changed since it was last uploaded. For static storage only.
class UploadFlag {
public:
    explicit UploadFlag(const char* key) : key(key) {}

    bool Get() const;
    void Mark();
    void Clear();

    /// An upload notes this when it takes its copy, and hands it to ClearUnlessMarkedSince when that copy is safe.
    int Revision() const { return revision; }
    void ClearUnlessMarkedSince(int uploadedRevision);

private:
    const char* key;
    Static<int> revision;
};

}  // namespace zendalo
