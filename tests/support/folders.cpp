// The only file that is compiled with the checkout's paths, so that all the others can be shared through ccache.

#include "support/harness.h"

namespace zendalo::testing {

std::string ContentFolder() { return ZENDALO_CONTENT_FOLDER; }
std::string ProjectFolder() { return ZENDALO_PROJECT_FOLDER; }

}  // namespace zendalo::testing
