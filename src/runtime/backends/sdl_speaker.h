#pragma once

#include "runtime/audio.h"

namespace zendalo {

/// The sound device, or the silent speaker when the machine has none.
std::unique_ptr<Speaker> OpenSpeaker();

}  // namespace zendalo
