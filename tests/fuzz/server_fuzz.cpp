// What a client sends to the services: the first byte picks the request, the rest is its body or path. A request
// may be refused, and nothing else.

#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "server/catalogue.h"
#include "server/lesson_reports.h"
#include "server/node_path.h"
#include "server/realtime_database.h"
#include "server/remote_configuration.h"
#include "server/requests.h"
#include "server/traces.h"

namespace {

using namespace zendalo;
using namespace zendalo::server;

struct Services {
    // The process id keeps fuzzers that run side by side out of one another's folders. Members are
    // built in this order, and the later ones take the folder, the store or the catalogue, so
    // those must stay above them.
    std::string folder = std::filesystem::temp_directory_path() / ("zendalo-fuzz-" + std::to_string(getpid()));
    Store store{folder};
    LessonReports reports{store};
    RealtimeDatabase database{store};
    Catalogue catalogue{folder + "/catalogue"};
    RemoteConfiguration configuration{catalogue};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first call and kept, so what one input stores is still there for the next.
    static Services services;
    // An empty input has no byte to pick a request, and size - 1 would wrap round.
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        // A first byte of 8 gives 8 % 6 = 2, the traces.
        switch (data[0] % 6) {
            case 0: services.reports.Add(ParseBody(Unescape(body))); break;
            case 1: services.reports.Unlock(DeviceId("fuzz"), ParseBody(body)); break;
            case 2: AddTraces(services.store, body); break;
            case 3: services.database.Write(NodePath::Parse("users/fuzz"), ParseBody(body)); break;
            case 4: services.database.Read(NodePath::Parse(body), RealtimeDatabase::Priorities::Shown); break;
            case 5: services.configuration.Answer(ParseBody(body)); break;
        }
    } catch (const Refusal&) {
    }
    return 0;
}
