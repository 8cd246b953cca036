/*
 * Checks an upload of touch traces and stores its text unchanged in one row.
 */
#include "server/traces.h"

#include "base/date_time.h"
#include "base/text.h"
#include "server/requests.h"

namespace zendalo::server {

void AddTraces(Store& store, const std::string& body) {
    const Json upload = ParseBody(body);
    const Sender sender(upload);
    Require(DateTime::Parse(sender.date).has_value(), "date", "a date");
    Require(upload["data"].IsObject(), "data", "an object");
    // Taken from the raw bytes, so the same JSON with other spacing counts as new. Hashing comes
    // before the transaction to keep the store's turn short.
    const std::string digest = Sha256(body);
    store.Transact([&](Sqlite& sql) {
        sql.Run("INSERT OR IGNORE INTO traces VALUES (?, ?, ?, ?, ?)",
                {sender.device, sender.platform, sender.date, digest, body});
    });
}

}  // namespace zendalo::server
