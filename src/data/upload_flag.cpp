/*
 * Pairs a stored flag with a count of marks held in memory, so that changes made during an upload
 * stay flagged.
 */
#include "data/upload_flag.h"

#include "device/device.h"

namespace zendalo {

bool UploadFlag::Get() const { return Prefs().GetFlag(key); }

void UploadFlag::Mark() {
    // Counted even if the flag is set: an upload that noted 4 then finds 5 and clears nothing.
    ++*revision;
    if (!Get()) Prefs().SetFlag(key, true);
}

void UploadFlag::Clear() { Prefs().SetFlag(key, false); }

void UploadFlag::ClearUnlessMarkedSince(int uploadedRevision) {
    if (revision == uploadedRevision) Clear();
}

}  // namespace zendalo
