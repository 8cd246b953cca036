#pragma once

#include <deque>

#include "base/json.h"
#include "device/http.h"

namespace zendalo {

/// A read or a write on its way. It is carried out whether or not anybody holds on to it.
struct DatabaseOperation {
    enum class Outcome { Pending, Failed, Succeeded };

    Outcome outcome = Outcome::Pending;
    Json value;  ///< What a read found; null where there is no node.
};
using DatabaseCall = std::shared_ptr<const DatabaseOperation>;

/// The client of the cloud realtime database. It sends one operation at a time, so they apply in the order issued.
class CloudDatabase {
public:
    CloudDatabase(Http& http, std::string url, std::string token)
        : http(http), url(std::move(url)), token(std::move(token)) {}

    /// A path with an empty or illegal key fails without a request: it could reach a parent node.
    DatabaseCall Issue(std::string method, const std::string& path, std::string body);
    /// Call it after each Http::Poll.
    void Poll();

private:
    Http& http;
    std::string url, token;
    struct Queued {
        HttpRequest request;
        bool isRead = false;
        std::shared_ptr<DatabaseOperation> operation;
    };
    std::deque<Queued> queue;
    std::shared_ptr<HttpCall> running;  ///< The request at the front of the queue.
};

/// A node of the database. Every operation fails on a reference that has no database, and on the root itself.
class DatabaseReference {
public:
    DatabaseReference() = default;
    explicit DatabaseReference(std::shared_ptr<CloudDatabase> database) : database(std::move(database)) {}

    bool IsSet() const { return database != nullptr; }
    /// One key, or several joined by slashes.
    DatabaseReference Child(const std::string& keys) const;

    DatabaseCall GetValue() const { return Issue("GET", {}); }
    /// Replaces the node with all that is below it.
    DatabaseCall SetValue(const Json& value) const { return Issue("PUT", value.Dump()); }
    DatabaseCall SetValue(Json value, Json priority) const;
    /// The same, for a value written as JSON text already.
    DatabaseCall SetJsonText(std::string text) const { return Issue("PUT", std::move(text)); }
    DatabaseCall RemoveValue() const { return Issue("DELETE", {}); }

private:
    std::shared_ptr<CloudDatabase> database;
    std::optional<std::string> path;

    DatabaseCall Issue(std::string method, std::string body) const;
};

}  // namespace zendalo
