#pragma once

#include "support/harness.h"

// What a parent does, and what there is for them to look at.

namespace zendalo::testing {

/// Waits until the gate has come down, and returns the button that it names, or the other one.
Object& GateButton(Harness& app, bool isNamed = true);
/// Holds the named button of the gate for long enough.
void PassGate(Harness& app);
/// From the map, through the gate.
void EnterParentsArea(Harness& app);
/// Names the child with the recovery code, starts the app again, and opens the contents recovery board from the
/// parents' area.
void OpenRecoveryBoard(Harness& app);

/// Stores a level B report of story `index`, made on 5 March 2024 at 23:10.
void StorePlainReport(int index, bool isLocked);
/// Writes a plain picture into the gallery's folder, dated that many minutes ago, and returns its path.
std::string StorePicture(const std::string& name, int minutesAgo, int width = 800, int height = 600);
/// Writes that picture, as PNG bytes, into the gallery's folder, dated that many minutes ago.
std::string StorePicture(const std::string& name, int minutesAgo, const std::string& png);

}  // namespace zendalo::testing
