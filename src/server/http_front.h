#pragma once

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// The HTTP side of the services. One thread waits on every connection and reads each request whole, within its
/// deadline and its bounds, before a worker sees it; the same thread sends the answers. So a client that is slow or
/// silent holds nothing but its own socket.
namespace zendalo::server {

struct HttpLimits {
    std::size_t headBytes = 32 << 10;  ///< The request line and the headers together.
    std::size_t headerCount = 100;
    std::size_t bodyBytes = 16 << 20;
    /// From the connection's accept to the last byte of its request, and a second more for each `bodyRate` bytes of
    /// its body.
    std::chrono::milliseconds requestDeadline{20'000};
    std::size_t bodyRate = 64 << 10;
    /// The bodies of all the requests that are being read or answered; one that would not fit gets 503.
    std::size_t bodiesBytes = 256 << 20;
    /// How long an answer may wait for the client to take more of it.
    std::chrono::milliseconds stallDeadline{20'000};
    /// How long the answers still being sent at a stop are given to finish.
    std::chrono::milliseconds stopGrace{5'000};
    /// Beyond this many the oldest connection that is still sending its request is dropped.
    std::size_t connections = 512;
    int workers = 8;
};

struct Caseless {
    bool operator()(const std::string& a, const std::string& b) const;
};

/// What a route's pattern captured; 0 is the whole path.
struct Captures {
    std::vector<std::string> parts;

    const std::string& str(std::size_t i) const { return parts.at(i); }
};

struct Request {
    std::string method;
    std::string path;  ///< Without the query, its escapes undone.
    std::multimap<std::string, std::string, Caseless> headers;
    std::map<std::string, std::string> params;
    std::string body;
    Captures matches;

    bool HasHeader(const std::string& name) const { return headers.contains(name); }
    /// The first of that name, or empty.
    std::string Header(const std::string& name) const;
    std::string Param(const std::string& name) const;
};

/// An open file, closed with its owner.
class FileHandle {
public:
    explicit FileHandle(int descriptor = -1) : descriptor(descriptor) {}
    FileHandle(FileHandle&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    ~FileHandle();

    int Get() const { return descriptor; }

private:
    int descriptor;
};

struct Response {
    int status = 200;
    std::string contentType, body;
    std::vector<std::pair<std::string, std::string>> headers;
    /// When open, the body is `length` bytes of this file from `offset`, read as they are sent.
    FileHandle file;
    long long offset = 0, length = 0;

    void SetContent(std::string content, std::string type) {
        body = std::move(content);
        contentType = std::move(type);
    }
};

/// Answers with the file at `path`, or with the one range of it that the request asks for. A request for several
/// ranges gets the whole file. Returns false when there is no regular file there.
bool ReplyWithFile(const Request& request, Response& response, const std::string& path);

class HttpFront {
public:
    using Handler = std::function<void(const Request&, Response&)>;
    /// Makes the answer to a handler that threw.
    using FailureHandler = std::function<void(Response&, const std::exception_ptr&)>;
    /// Makes the answer that refuses a request before any handler sees it.
    using RefusalHandler = std::function<void(Response&, int status, const std::string& reason)>;

    HttpFront(HttpLimits limits, FailureHandler onFailure, RefusalHandler onRefusal);
    /// Stops, if Stop was not called.
    ~HttpFront();

    /// A GET route answers HEAD too. Patterns must match the whole path.
    void Route(const std::string& method, const std::string& pattern, Handler handler);
    void Get(const std::string& pattern, Handler handler) { Route("GET", pattern, std::move(handler)); }
    void Put(const std::string& pattern, Handler handler) { Route("PUT", pattern, std::move(handler)); }
    void Post(const std::string& pattern, Handler handler) { Route("POST", pattern, std::move(handler)); }
    void Delete(const std::string& pattern, Handler handler) { Route("DELETE", pattern, std::move(handler)); }

    /// Returns the port, which the system chose if `port` is 0. Throws when the address cannot be had.
    int Bind(const std::string& host, int port);
    /// Starts answering on threads of its own.
    void Start();

    /// Drops the connections that are still sending their request, finishes the answers in progress and returns.
    void Stop();

private:
    class Loop;
    std::unique_ptr<Loop> loop;
};

}  // namespace zendalo::server
