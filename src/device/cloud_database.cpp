/*
 * Turns reads and writes of database nodes into HTTP requests, sent strictly one after another. A
 * reference builds the path, Issue checks it and queues the request, and Poll sends the front one
 * and later stores its result in the operation the caller holds. Callers learn the outcome by
 * looking at that shared operation; a refused call returns one that has already failed.
 */
#include "device/cloud_database.h"

#include <fmt/core.h>

#include <algorithm>

#include "base/text.h"

namespace zendalo {
namespace {

using Outcome = DatabaseOperation::Outcome;

constexpr std::size_t maxLevels = 32, maxPathBytes = 768;

DatabaseCall Refused() { return std::make_shared<DatabaseOperation>(Outcome::Failed); }

bool IsLegalPath(const std::string& path) {
    const auto isForbidden = [](unsigned char c) {
        return c < ' ' || c == 0x7f || std::string_view(".$#[]").find(c) != std::string_view::npos;
    };
    // The added slashes let one test catch every empty key: an empty path gives "//", "a/" gives
    // "/a//" and "/a" gives "//a/".
    return !Contains("/" + path + "/", "//") && std::ranges::none_of(path, isForbidden) &&
           path.size() <= maxPathBytes && Split(path, '/').size() <= maxLevels;
}

// Works byte by byte, so a two-byte UTF-8 letter such as é becomes %C3%A9. The path keeps its
// slashes; the token does not.
std::string PercentEncoded(std::string_view text, std::string_view kept) {
    std::string encoded;
    for (const char c : text) {
        const bool isPlain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || kept.find(c) != kept.npos;
        encoded += isPlain ? std::string(1, c) : fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

/// A write's answer echoes what was written, which may be the whole progress record: it is only checked.
DatabaseOperation ResultOf(const HttpResponse& response, bool isRead) try {
    if (response.status != 200) return {Outcome::Failed};
    if (!isRead) {
        // Text that is not JSON throws, which the handler below turns into a failure.
        Json::Check(response.body);
        return {Outcome::Succeeded};
    }
    return {Outcome::Succeeded, Json::Parse(response.body)};
} catch (const JsonError&) {
    return {Outcome::Failed};  // The sign-in page of a public network answers 200 too.
}

}  // namespace

DatabaseCall CloudDatabase::Issue(std::string method, const std::string& path, std::string body) {
    if (!IsLegalPath(path)) return Refused();
    std::string address = url + (url.ends_with('/') ? "" : "/") + PercentEncoded(path, "-_/") + ".json";
    if (!token.empty()) address += "?auth=" + PercentEncoded(token, "-_.");
    auto operation = std::make_shared<DatabaseOperation>();
    const bool isRead = method == "GET";
    queue.push_back(
        {HttpRequest{std::move(method), std::move(address), {{"Content-Type", "application/json"}}, std::move(body)},
         isRead, operation});
    // Sends the request at once when nothing else is on its way.
    Poll();
    return operation;
}

void CloudDatabase::Poll() {
    if (running && running->response) {
        *queue.front().operation = ResultOf(*running->response, queue.front().isRead);
        // The entry stays at the front until now, since its operation and `isRead` are needed for
        // the answer; only its request was moved out when it was sent.
        queue.pop_front();
        running.reset();
    }
    if (!running && !queue.empty()) running = http.Send(std::move(queue.front().request));
}

DatabaseReference DatabaseReference::Child(const std::string& keys) const {
    DatabaseReference child = *this;
    // Without a path the keys become the whole path, so Child("a").Child("b/c") gives "a/b/c".
    child.path = path ? *path + "/" + keys : keys;
    return child;
}

DatabaseCall DatabaseReference::SetValue(Json value, Json priority) const {
    // The database takes a node's priority from this key inside the value, so both arrive in one
    // write.
    value.Set(".priority", std::move(priority));
    return SetValue(value);
}

DatabaseCall DatabaseReference::Issue(std::string method, std::string body) const {
    return database && path ? database->Issue(std::move(method), *path, std::move(body)) : Refused();
}

}  // namespace zendalo
