/*
 * Serves HTTP/1.1 and 1.0 from one poll loop on its own thread, with a pool of workers that run
 * the handlers. The loop reads and checks a request, queues its connection for a worker, and sends
 * the answer once the worker hands the connection back through a list and an eventfd. The mutex
 * guards just these two hand-over lists and the flag that lets workers end; a connection belongs
 * to one thread at a time. Each connection carries one request and is then closed. Routes and the
 * bound address must be set before Start, since the loop reads them without a lock.
 */
#include "server/http_front.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <stdexcept>
#include <thread>

namespace zendalo::server {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// How long a connection whose answer is sent may take to close its side, so that the answer is not cut short.
constexpr auto lingerTime = 2s;
// Both the most that one recv takes and the size of the pieces in which a file is sent, so a large
// file is not held in memory whole.
constexpr std::size_t chunkBytes = 64 << 10;
/// The order in which Allow names them.
constexpr const char* knownMethods[] = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};

// The check for zero is needed because strchr also finds the terminating zero of its string.
// Taking an unsigned char keeps negative values out of isalnum, where they are undefined.
bool IsTokenCharacter(unsigned char c) { return std::isalnum(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c)); }

// An empty text is no token, which is how a header line that starts with a colon, or a request
// line that starts with a space, gets refused.
bool IsToken(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return IsTokenCharacter(c); });
}

// The result points into the caller's characters, so it is good just as long as they are.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// Undoes percent escapes; one that is not two hexadecimal digits stays as it is.
std::string Decoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        // The parse must end exactly two characters on, so "%4g" is left alone although its first
        // digit is valid. The result is not decoded again: "%2541" becomes "%41", not "A".
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16).ptr == text.data() + i + 3) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            // A plus stands for a space in a query but for itself in a path, hence the flag.
            decoded += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

/// Digits alone, as a length must be.
std::optional<long long> LengthOf(std::string_view text) {
    long long value = 0;
    // Fifteen digits stay far below the limit of long long, so neither the parse nor later sums
    // with a file size or an offset can overflow. Signs, spaces and lists such as "5, 5" are
    // refused here too.
    if (text.empty() || text.size() > 15 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A status without a case here is sent as "Unknown", so a handler that uses a new one needs a line
// added.
const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 411: return "Length Required";
        case 413: return "Content Too Large";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 431: return "Request Header Fields Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Unknown";
    }
}

// Both ends are inclusive, as in the header, so the length is last - first + 1. They have a
// meaning for Part alone.
struct ByteRange {
    enum { Whole, Part, Outside } kind = Whole;
    long long first = 0, last = 0;
};

/// The part of a file of `size` bytes that a Range header asks for. Anything but one range of bytes gets the whole.
ByteRange RangeOf(std::string_view header, long long size) {
    constexpr std::string_view unit = "bytes=";
    // A list of ranges would need a multipart answer; sending the whole file instead is allowed.
    if (!header.starts_with(unit) || header.find(',') != std::string_view::npos) return {};
    const std::string_view asked = Trimmed(header.substr(unit.size()));
    const std::size_t dash = asked.find('-');
    if (dash == std::string_view::npos) return {};
    const std::string_view firstText = asked.substr(0, dash), lastText = asked.substr(dash + 1);
    const std::optional<long long> first = LengthOf(firstText), last = LengthOf(lastText);
    // With 1000 bytes "bytes=-300" gives 700 to 999. With 200 bytes it gives 0 to 199, as the
    // start is held at zero.
    if (firstText.empty()) {  // The last bytes.
        if (!last) return {};
        if (*last == 0 || size == 0) return {ByteRange::Outside};
        return {ByteRange::Part, std::max(0LL, size - *last), size - 1};
    }
    // A malformed range, or a backward one such as "bytes=5-2", is ignored rather than refused.
    if (!first || (!lastText.empty() && (!last || *last < *first))) return {};
    // This also catches an empty file, for which size - 1 below would be no valid position.
    if (*first >= size) return {ByteRange::Outside};
    // With 1000 bytes "bytes=900-" and "bytes=900-5000" both give 900 to 999.
    return {ByteRange::Part, *first, lastText.empty() ? size - 1 : std::min(*last, size - 1)};
}

// Goes through knownMethods rather than the set, which would sort by name. A method missing from
// that table is left out of the answer.
std::string AllowOf(const std::set<std::string>& methods) {
    std::string allow;
    for (const char* method : knownMethods)
        if (methods.contains(method)) allow += (allow.empty() ? "" : ", ") + std::string(method);
    return allow;
}

}  // namespace

// An ordering for map keys under which "content-length" and "Content-Length" are the same key. The
// unsigned parameters matter, as tolower is undefined for negative characters.
bool Caseless::operator()(const std::string& a, const std::string& b) const {
    return std::ranges::lexicographical_compare(a, b, [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

// An absent header and an empty one both give an empty string; HasHeader tells them apart.
std::string Request::Header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? "" : found->second;
}

// As with Header, a parameter that is absent looks the same as one given without a value.
std::string Request::Param(const std::string& name) const {
    const auto found = params.find(name);
    return found == params.end() ? "" : found->second;
}

// The source is left with -1, so that one descriptor has one owner and is closed once. Without the
// test for self-assignment, a handle moved to itself would close the file it still needs.
FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        if (descriptor >= 0) close(descriptor);
        descriptor = std::exchange(other.descriptor, -1);
    }
    return *this;
}

FileHandle::~FileHandle() {
    if (descriptor >= 0) close(descriptor);
}

// Fills the response for the whole file or the part asked for, and hands it the open descriptor;
// the bytes are read later, while sending. False means there is no such regular file and leaves
// the response untouched, so the caller can still answer in its own way. A range outside the file
// counts as answered and gives true.
bool ReplyWithFile(const Request& request, Response& response, const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; links in
    // the folders before it are still followed.
    FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    struct stat status {};
    // Asking the open descriptor rather than the path makes sure that the type and size belong to
    // the very file that is sent, even if the path is replaced meanwhile.
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    const long long size = status.st_size;
    // Without validators of our own, a conditional range cannot be checked, so it gets the whole file.
    const bool asksOneRange = request.headers.count("Range") == 1 && !request.HasHeader("If-Range");
    const ByteRange range = asksOneRange ? RangeOf(request.Header("Range"), size) : ByteRange{};
    response.headers.emplace_back("Accept-Ranges", "bytes");
    if (range.kind == ByteRange::Outside) {
        response.status = 416;
        response.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        response.SetContent(R"({"error":"the range is outside the file"})", "application/json");
        return true;
    }
    response.contentType = "application/octet-stream";
    response.offset = range.kind == ByteRange::Part ? range.first : 0;
    // "bytes=100-199" of 1000 bytes gives offset 100, length 100 and the header "bytes
    // 100-199/1000".
    response.length = range.kind == ByteRange::Part ? range.last - range.first + 1 : size;
    if (range.kind == ByteRange::Part) {
        response.status = 206;
        response.headers.emplace_back("Content-Range", "bytes " + std::to_string(range.first) + "-" +
                                                           std::to_string(range.last) + "/" + std::to_string(size));
    }
    response.file = std::move(file);
    return true;
}

// Holds the listener, the connections and the threads. Stages, deadlines and sockets are touched
// by the loop thread alone; a worker gets a connection's request and prepares its answer while the
// stage is Working.
class HttpFront::Loop {
public:
    Loop(HttpLimits limits, FailureHandler onFailure, RefusalHandler onRefusal)
        : limits(limits), onFailure(std::move(onFailure)), onRefusal(std::move(onRefusal)) {}

    // The threads must be gone before wake is closed, since workers write to it up to their end.
    // The listener is still open here if the server was bound but not started; otherwise the loop
    // has closed it.
    ~Loop() {
        Stop();
        if (listener >= 0) close(listener);
        if (wake >= 0) close(wake);
    }

    struct Route {
        std::string method;
        std::regex pattern;
        Handler handler;
    };
    // A connection keeps a pointer to its route's handler, so this must not grow once the loop
    // runs: growing could move the handlers.
    std::vector<Route> routes;

    // Tries the addresses of the host in turn, keeps the first that can be bound and listened on,
    // and returns its port. Clients can connect from here on; the kernel holds them until Start
    // lets the loop accept.
    int Bind(const std::string& host, int port) {
        addrinfo hints{.ai_flags = AI_PASSIVE | AI_NUMERICSERV, .ai_family = AF_UNSPEC, .ai_socktype = SOCK_STREAM};
        // An IPv6 address may come in brackets, as in "[::1]", which getaddrinfo does not take. An
        // empty host becomes a null pointer, which with AI_PASSIVE means all local addresses.
        const std::string bare = host.starts_with('[') && host.ends_with(']') ? host.substr(1, host.size() - 2) : host;
        addrinfo* found = nullptr;
        if (getaddrinfo(bare.empty() ? nullptr : bare.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
            throw std::runtime_error("cannot resolve the host");
        for (const addrinfo* address = found; address && listener < 0; address = address->ai_next) {
            const int candidate = socket(address->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            const int yes = 1;
            // Without SO_REUSEPORT, so that a second server cannot share the port, and with it half the requests.
            setsockopt(candidate, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            if (candidate >= 0 && bind(candidate, address->ai_addr, address->ai_addrlen) == 0 &&
                listen(candidate, SOMAXCONN) == 0)
                listener = candidate;
            else if (candidate >= 0)
                close(candidate);
        }
        freeaddrinfo(found);
        if (listener < 0) throw std::runtime_error("the address is taken or not ours");
        // The port is asked back because with port 0 the kernel picks a free one.
        sockaddr_storage bound{};
        socklen_t boundLength = sizeof bound;
        getsockname(listener, reinterpret_cast<sockaddr*>(&bound), &boundLength);
        const int chosen = bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(bound).sin6_port
                                                       : reinterpret_cast<sockaddr_in&>(bound).sin_port;
        return ntohs(static_cast<uint16_t>(chosen));
    }

    void Start() {
        // Must exist before any thread starts, as workers write to it and the loop polls it.
        wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        for (int i = 0; i < limits.workers; ++i) workers.emplace_back([this] { Work(); });
        thread = std::thread([this] { Run(); });
    }

    // Ends the loop first and the workers after it, because the loop waits for the answers of
    // connections still being worked on. It must not be called from a handler: the loop would wait
    // for that handler's answer while the handler waits for the loop. A second call, or one
    // without Start, does nothing.
    void Stop() {
        if (!thread.joinable()) return;
        // Set before waking, so that the loop finds it when it comes round.
        isStopping = true;
        Wake();
        thread.join();
        {
            const std::lock_guard lock(mutex);
            // Set under the lock, or a worker that has just found nothing to do could miss the
            // notification and sleep for good.
            workersMayEnd = true;
        }
        workAvailable.notify_all();
        for (std::thread& worker : workers) worker.join();
        workers.clear();
    }

private:
    // The usual way is from left to right. A refusal or an OPTIONS answer goes from Reading
    // straight to Writing, and an error leads to Closed from any stage that uses the socket.
    // Closed connections stay in the list until Forget.
    enum class Stage { Reading, Working, Writing, Closing, Closed };

    struct Connection {
        int socket = -1;
        // When the loop gives up on the present stage. It is not looked at while a worker has the
        // connection.
        Clock::time_point deadline;
        Stage stage = Stage::Reading;
        std::string in;
        // headEnd is zero until the blank line is found, and then the position just after it,
        // where the body starts.
        std::size_t headEnd = 0, bodyLength = 0;
        bool holdsBody = false;  ///< Whether its body is counted in bodiesBytes.
        Request request;
        const Handler* handler = nullptr;
        bool isHead = false;
        std::string out;  ///< The head and the body, or the chunk of the file that is being sent.
        std::size_t sent = 0;
        FileHandle file;
        // The next position to read in the file, and how many of the promised bytes have not been
        // read yet.
        long long offset = 0, unread = 0;
    };

    HttpLimits limits;
    FailureHandler onFailure;
    RefusalHandler onRefusal;
    int listener = -1, wake = -1;
    // A list, because work, answered and polled hold pointers to its elements, which must stay
    // valid while others are added or erased.
    std::list<Connection> connections;
    std::atomic<bool> isStopping = false;
    // now is taken once before and once after each poll, and the deadlines set in between count
    // from it. Until acceptsAgain, the listener is not polled.
    Clock::time_point now, acceptsAgain;
    /// After a stop, no answer is sent beyond this.
    Clock::time_point latest = Clock::time_point::max();
    // The sum of the announced body lengths of connections with holdsBody set, counted from the
    // head on, before the bytes arrive.
    std::size_t bodiesBytes = 0;
    std::thread thread;
    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::deque<Connection*> work;
    std::vector<Connection*> answered;
    bool workersMayEnd = false;

    // The eventfd keeps a count, so a wake sent while the loop is busy is not lost: the next poll
    // returns at once.
    void Wake() const {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(wake, &one, sizeof one);
    }

    void Run() {
        std::vector<pollfd> polls;
        std::vector<Connection*> polled;
        bool isListening = true;
        while (true) {
            now = Clock::now();
            if (isStopping && isListening) {
                isListening = false;
                close(std::exchange(listener, -1));
                latest = now + limits.stopGrace;
                // Connections with no answer under way are closed. Those being worked on or
                // written go on, and the loop ends when the last of them is gone.
                for (Connection& connection : connections) {
                    if (connection.stage == Stage::Reading || connection.stage == Stage::Closing) Close(connection);
                    connection.deadline = std::min(connection.deadline, latest);
                }
                Forget();
            }
            if (!isListening && connections.empty()) return;

            // The order is fixed: wake first, then the listener if it is accepting, then the
            // connections in the order of polled. The indexes below rely on it.
            polls.assign(1, {wake, POLLIN, 0});
            polled.clear();
            const bool accepts = isListening && now >= acceptsAgain;
            if (accepts) polls.push_back({listener, POLLIN, 0});
            Clock::time_point next = accepts ? Clock::time_point::max() : acceptsAgain;
            for (Connection& connection : connections) {
                if (connection.stage == Stage::Working) continue;
                polls.push_back({connection.socket, connection.stage == Stage::Writing ? short(POLLOUT) : short(POLLIN), 0});
                polled.push_back(&connection);
                next = std::min(next, connection.deadline);
            }
            // Rounded up, since poll counts whole milliseconds: 1.2 ms becomes 2. Rounded down,
            // the loop would wake before the deadline and go round idly until it came.
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
            poll(polls.data(), polls.size(), next == Clock::time_point::max() ? -1 : static_cast<int>(std::max<decltype(wait)>(wait, 0)));

            now = Clock::now();
            const std::size_t firstConnection = accepts ? 2 : 1;
            // Before Accept, because that can erase a connection to which polled still points.
            // Serve merely marks connections as closed. Any event counts, hang-ups and errors too;
            // the recv or send that follows then reports what happened.
            for (std::size_t i = 0; i < polled.size(); ++i)
                if (polls[firstConnection + i].revents) Serve(*polled[i]);
            if (polls[0].revents) TakeAnswers();
            if (accepts && polls[1].revents) Accept();
            for (Connection& connection : connections)
                if (connection.stage != Stage::Working && connection.stage != Stage::Closed && now >= connection.deadline)
                    Expire(connection);
            Forget();
        }
    }

    // The one place where closed connections are erased, called when nobody is going through the
    // list.
    void Forget() {
        connections.remove_if([](const Connection& connection) { return connection.stage == Stage::Closed; });
    }

    // Marks rather than erases, so that callers may go on iterating or holding a reference.
    // Calling it again does nothing, so a descriptor number that was reused meanwhile is not
    // closed by mistake.
    void Close(Connection& connection) {
        if (connection.stage == Stage::Closed) return;
        close(connection.socket);
        connection.stage = Stage::Closed;
        ForgetBody(connection);
    }

    void ForgetBody(Connection& connection) {
        // The exchange makes sure that a body is given back once, though this runs both when the
        // answer starts and when the connection closes. A request refused before its body was
        // counted gives nothing back.
        if (std::exchange(connection.holdsBody, false)) bodiesBytes -= connection.bodyLength;
        connection.request = Request();
    }

    // A client that is too slow with its request is told so; one that stalls while reading its
    // answer, or lingers after it, is just closed.
    void Expire(Connection& connection) {
        if (connection.stage == Stage::Reading && !isStopping)
            Refuse(connection, 408, "the request did not arrive in time");
        else
            Close(connection);
    }

    // Takes connections until the queue is empty, which the non-blocking listener reports as
    // EAGAIN.
    void Accept() {
        while (true) {
            const int socket = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors: make room, or try again a little later rather than spin.
                if (errno != EAGAIN && errno != EWOULDBLOCK && !DropOldestReader()) acceptsAgain = now + 100ms;
                return;
            }
            // When full, a client that has not finished sending its request gives way to the new
            // one. If there is no such client, the new connection is closed unanswered.
            if (connections.size() >= limits.connections && !DropOldestReader()) {
                close(socket);
                continue;
            }
            const int yes = 1;
            // Otherwise the last small piece of an answer could be held back until the client
            // acknowledges what came before.
            setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            Connection& connection = connections.emplace_back();
            connection.socket = socket;
            connection.deadline = now + limits.requestDeadline;
        }
    }

    // Connections are appended as they arrive, so the first one found in Reading is the oldest.
    // Those with a worker are passed over, which keeps the pointers in work and answered valid.
    bool DropOldestReader() {
        const auto oldest = std::ranges::find(connections, Stage::Reading, &Connection::stage);
        if (oldest == connections.end()) return false;
        Close(*oldest);
        connections.erase(oldest);
        return true;
    }

    void Serve(Connection& connection) {
        switch (connection.stage) {
            case Stage::Reading: Read(connection); break;
            case Stage::Writing: Write(connection); break;
            case Stage::Closing: Drain(connection); break;
            default: break;
        }
    }

    void Read(Connection& connection) {
        char buffer[chunkBytes];
        // Neither case can give zero, which recv would answer like a closed connection: an
        // incomplete head is at most headBytes long, and a complete request has already left this
        // stage. The one byte beyond headBytes is what shows that a head is too long.
        const std::size_t wanted = connection.headEnd ? connection.headEnd + connection.bodyLength - connection.in.size()
                                                      : limits.headBytes + 1 - connection.in.size();
        const ssize_t got = recv(connection.socket, buffer, std::min(wanted, sizeof buffer), 0);
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
        if (got <= 0) return Close(connection);
        // The blank line may be split between two reads, such as "\r\n\r" and "\n", so the search
        // goes back three bytes, but not over the whole head again.
        const std::size_t searchFrom = connection.in.size() < 3 ? 0 : connection.in.size() - 3;
        connection.in.append(buffer, static_cast<std::size_t>(got));
        if (!connection.headEnd) {
            const std::size_t end = connection.in.find("\r\n\r\n", searchFrom);
            if (end == std::string::npos || end + 4 > limits.headBytes) {
                if (connection.in.size() > limits.headBytes) Refuse(connection, 431, "the headers are too large");
                return;
            }
            connection.headEnd = end + 4;
            // On false the answer is already on its way and the request has been cleared, so
            // nothing here may be touched any more.
            if (!ReadHead(connection)) return;
        }
        if (connection.in.size() >= connection.headEnd + connection.bodyLength) {
            // Bytes after the announced length are dropped, as no second request is taken on a
            // connection.
            connection.request.body = connection.in.substr(connection.headEnd, connection.bodyLength);
            std::string().swap(connection.in);
            // Set before the connection is queued, as from then on a worker may be using it.
            connection.stage = Stage::Working;
            {
                const std::lock_guard lock(mutex);
                work.push_back(&connection);
            }
            workAvailable.notify_one();
        }
    }

    /// Reads the request line and the headers, and checks that a route wants them. Returns false if it refused.
    bool ReadHead(Connection& connection) {
        Request& request = connection.request;
        // Leaves out the blank line but keeps the line end of the last header, so each find below
        // succeeds. Even an empty head gives one empty line, so lines[0] exists and the count of
        // headers cannot go below zero.
        const std::string_view head(connection.in.data(), connection.headEnd - 2);
        std::vector<std::string_view> lines;
        for (std::size_t start = 0; start < head.size();) {
            const std::size_t end = head.find("\r\n", start);
            lines.push_back(head.substr(start, end - start));
            start = end + 2;
        }
        // Also catches a lone carriage return or line feed, which others might take for the end of
        // a line.
        const auto hasControl = [](std::string_view line) {
            return std::ranges::any_of(line, [](unsigned char c) { return (c < 0x20 && c != '\t') || c == 0x7f; });
        };
        if (std::ranges::any_of(lines, hasControl)) return Refuse(connection, 400, "the head has a control character");
        if (lines.size() - 1 > limits.headerCount) return Refuse(connection, 431, "there are too many headers");

        const std::string_view requestLine = lines[0];
        const std::size_t firstSpace = requestLine.find(' '), lastSpace = requestLine.rfind(' ');
        // Without a space, npos + 1 wraps to 0 and gives the whole line, so this cannot throw; the
        // next test then refuses it.
        const std::string_view version = requestLine.substr(lastSpace + 1);
        if (firstSpace == std::string_view::npos || firstSpace == lastSpace || (version != "HTTP/1.1" && version != "HTTP/1.0"))
            return Refuse(connection, 400, "the request line is malformed");
        request.method = requestLine.substr(0, firstSpace);
        const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
        // The target is all that lies between the first and the last space, so a space inside it
        // means that the line had too many.
        if (!IsToken(request.method) || target.find(' ') != std::string_view::npos)
            return Refuse(connection, 400, "the request line is malformed");

        for (std::size_t i = 1; i < lines.size(); ++i) {
            const std::size_t colon = lines[i].find(':');
            // This refuses a space before the colon, as in "Host : x", and a continued line, which
            // starts with a blank.
            if (colon == std::string_view::npos || !IsToken(lines[i].substr(0, colon)))
                return Refuse(connection, 400, "a header is malformed");
            request.headers.emplace(lines[i].substr(0, colon), Trimmed(lines[i].substr(colon + 1)));
        }

        std::optional<long long> length;
        const auto [firstLength, endLength] = request.headers.equal_range("Content-Length");
        for (auto header = firstLength; header != endLength; ++header) {
            const std::optional<long long> value = LengthOf(header->second);
            if (!value) return Refuse(connection, 400, "the Content-Length header is malformed");
            // The same length twice does no harm; with two different ones it would be unclear
            // where the body ends.
            if (length && *length != *value) return Refuse(connection, 400, "two Content-Length headers differ");
            length = value;
        }
        // A body is taken only plain and with its length, which is what the limits of its size rely on.
        if (request.HasHeader("Transfer-Encoding")) return Refuse(connection, 411, "the Content-Length header is missing");
        if (request.HasHeader("Content-Encoding")) return Refuse(connection, 415, "the body must not be compressed");

        std::set<std::string> allowed;
        if (request.method == "OPTIONS" && target == "*") {
            for (const Route& route : routes) allowed.insert(route.method);
            return AnswerOptions(connection, allowed);
        }
        if (!target.starts_with('/')) return Refuse(connection, 400, "the request line is malformed");
        const std::size_t question = target.find('?');
        // Split first and decoded after, so "/a%3Fb?x=1" has the path "/a?b" and the query "x=1".
        // The patterns see the decoded path.
        request.path = Decoded(target.substr(0, question), false);
        if (question != std::string_view::npos) ReadQuery(request, target.substr(question + 1));

        const Route* chosen = nullptr;
        std::smatch match;
        // The first route that fits wins, so the order of registration counts, also between a GET
        // route and a HEAD route for the same path. The rest are still tried, to collect the
        // methods for Allow.
        for (const Route& route : routes) {
            std::smatch candidate;
            if (!std::regex_match(request.path, candidate, route.pattern)) continue;
            allowed.insert(route.method);
            if (route.method == "GET") allowed.insert("HEAD");
            if (!chosen && (route.method == request.method || (route.method == "GET" && request.method == "HEAD"))) {
                chosen = &route;
                match = candidate;
            }
        }
        if (allowed.empty()) return Refuse(connection, 404, "not found");
        // Answered here even if a route names OPTIONS itself.
        if (request.method == "OPTIONS") return AnswerOptions(connection, allowed);
        if (!chosen) {
            allowed.insert("OPTIONS");
            return Refuse(connection, 405, "the method is not allowed here", {{"Allow", AllowOf(allowed)}});
        }

        const bool mayLackBody = request.method == "GET" || request.method == "HEAD" || request.method == "DELETE";
        if (!length && !mayLackBody) return Refuse(connection, 411, "the Content-Length header is missing");
        if (length.value_or(0) > static_cast<long long>(limits.bodyBytes))
            return Refuse(connection, 413, "the body is too large");
        const auto bodyLength = static_cast<std::size_t>(length.value_or(0));
        // The whole announced length is reserved now, so bodies that arrive at the same time
        // cannot exceed the limit together.
        if (bodiesBytes + bodyLength > limits.bodiesBytes)
            return Refuse(connection, 503, "the server is busy; try again later", {{"Retry-After", "10"}});
        connection.bodyLength = bodyLength;
        connection.holdsBody = true;
        bodiesBytes += bodyLength;
        // A large body gets more time, in whole seconds: 1000000 bytes at a rate of 300000 add 3.
        // The max keeps a rate of zero from dividing by zero.
        connection.deadline += std::chrono::seconds(bodyLength / std::max<std::size_t>(limits.bodyRate, 1));
        connection.handler = &chosen->handler;
        connection.isHead = request.method == "HEAD";
        // Copied as strings, because match points into request.path. Part 0 is the whole path and
        // the groups follow.
        for (const auto& part : match) request.matches.parts.push_back(part.str());
        // Sent after all checks, so a client that waits for leave is refused before it sends its
        // body. It is not needed if the body has already come.
        if (connection.bodyLength > connection.in.size() - connection.headEnd &&
            strcasecmp(request.Header("Expect").c_str(), "100-continue") == 0) {
            constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
            send(connection.socket, goOn.data(), goOn.size(), MSG_NOSIGNAL);
        }
        return true;
    }

    // "a=1&b&c=x=y" gives a as "1", b as empty and c as "x=y". The calls to min keep the positions
    // inside the text when there is no "&" or "=".
    static void ReadQuery(Request& request, std::string_view query) {
        while (!query.empty()) {
            const std::size_t end = std::min(query.find('&'), query.size());
            const std::string_view pair = query.substr(0, end);
            const std::size_t equals = std::min(pair.find('='), pair.size());
            request.params.emplace(Decoded(pair.substr(0, equals), true),
                                   Decoded(pair.substr(std::min(equals + 1, pair.size())), true));
            query.remove_prefix(std::min(end + 1, query.size()));
        }
    }

    // Returns false like Refuse, so that ReadHead can pass it on. For a path with a GET route the
    // header reads "GET, HEAD, OPTIONS".
    bool AnswerOptions(Connection& connection, std::set<std::string> allowed) {
        allowed.insert("OPTIONS");
        Response response;
        response.status = 204;
        response.headers.emplace_back("Allow", AllowOf(allowed));
        Answer(connection, std::move(response));
        StartWriting(connection);
        return false;
    }

    /// Answers at once, without a handler. Returns false, for ReadHead.
    bool Refuse(Connection& connection, int status, const std::string& reason,
                std::vector<std::pair<std::string, std::string>> headers = {}) {
        Response response;
        onRefusal(response, status, reason);
        // Set again after the callback, which thus shapes the body and headers but cannot change
        // the status. The callback runs on the loop thread, so while it takes its time all
        // connections wait.
        response.status = status;
        for (auto& header : headers) response.headers.push_back(std::move(header));
        Answer(connection, std::move(response));
        StartWriting(connection);
        return false;
    }

    /// Turns a response into what is sent. Called on a worker, or on the loop for a refusal.
    static void Answer(Connection& connection, Response response) {
        const bool sendsFile = response.file.Get() >= 0;
        const long long length = sendsFile ? response.length : static_cast<long long>(response.body.size());
        std::string& out = connection.out;
        out = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonOf(response.status) + "\r\n";
        // A 204 has no body, and must not announce a length either.
        if (response.status != 204) {
            if (!response.contentType.empty()) out += "Content-Type: " + response.contentType + "\r\n";
            out += "Content-Length: " + std::to_string(length) + "\r\n";
        }
        for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
        out += "Connection: close\r\n\r\n";
        // For HEAD the head gives the length that GET would send, but nothing follows. A file that
        // is not handed over here is closed along with the response.
        if (!connection.isHead && response.status != 204) {
            if (sendsFile) {
                connection.file = std::move(response.file);
                connection.offset = response.offset;
                connection.unread = response.length;
            } else {
                out += response.body;
            }
        }
        connection.sent = 0;
    }

    void Work() {
        while (true) {
            Connection* connection = nullptr;
            {
                std::unique_lock lock(mutex);
                // The condition is tested under the lock, so neither work queued earlier nor the
                // end is missed. A worker leaves just when the queue is empty.
                workAvailable.wait(lock, [this] { return workersMayEnd || !work.empty(); });
                if (work.empty()) return;
                connection = work.front();
                work.pop_front();
            }
            Response response;
            try {
                (*connection->handler)(connection->request, response);
            } catch (...) {
                // Drops what the handler had filled in before it threw, including a file it had
                // opened. onFailure must not throw itself: nothing here would catch it, and the
                // program would end.
                response = Response();
                onFailure(response, std::current_exception());
            }
            Answer(*connection, std::move(response));
            {
                const std::lock_guard lock(mutex);
                answered.push_back(connection);
            }
            // After the push, so that the loop finds the answer when it wakes.
            Wake();
        }
    }

    void TakeAnswers() {
        std::uint64_t count = 0;
        // Read before the list is taken. The other way round, an answer added in between would
        // have its wake swallowed and lie there until something else woke the loop. One read
        // clears any number of wakes.
        [[maybe_unused]] const ssize_t got = read(wake, &count, sizeof count);
        std::vector<Connection*> taken;
        {
            const std::lock_guard lock(mutex);
            taken.swap(answered);
        }
        // Outside the lock, so that workers are not held up while data is sent.
        for (Connection* connection : taken) StartWriting(*connection);
    }

    // Runs on the loop thread, after the worker is done with the request, so the body's memory and
    // its share of the limit can be released before the answer is sent. Write is tried at once; if
    // the socket is full, the loop waits until it takes more.
    void StartWriting(Connection& connection) {
        ForgetBody(connection);
        connection.stage = Stage::Writing;
        connection.deadline = std::min(now + limits.stallDeadline, latest);
        Write(connection);
    }

    void Write(Connection& connection) {
        while (true) {
            if (connection.sent < connection.out.size()) {
                const ssize_t sent = send(connection.socket, connection.out.data() + connection.sent,
                                          connection.out.size() - connection.sent, MSG_NOSIGNAL);
                if (sent < 0 && errno == EINTR) continue;
                if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
                if (sent < 0) return Close(connection);
                connection.sent += static_cast<std::size_t>(sent);
                // Any progress renews the deadline, so a slow client can take as long as it needs,
                // but one that takes nothing is dropped.
                connection.deadline = std::min(now + limits.stallDeadline, latest);
            } else if (connection.unread > 0) {
                // Once the head is sent, out serves as the buffer for the file. With 150000 bytes
                // it is filled three times: 65536, 65536 and 18928.
                connection.out.resize(static_cast<std::size_t>(std::min<long long>(chunkBytes, connection.unread)));
                const ssize_t got = pread(connection.file.Get(), connection.out.data(), connection.out.size(),
                                          connection.offset);
                // A file that shrank since the head was sent cannot keep its promise; the client sees it cut.
                if (got <= 0) return Close(connection);
                connection.out.resize(static_cast<std::size_t>(got));
                connection.sent = 0;
                connection.offset += got;
                connection.unread -= got;
            } else {
                // The client may still be sending a body that was refused; it must read the answer before it sees
                // the connection end, so ours ends first and what else comes is read away for a little while.
                shutdown(connection.socket, SHUT_WR);
                connection.file = FileHandle();
                std::string().swap(connection.out);
                connection.stage = Stage::Closing;
                connection.deadline = now + lingerTime;
                return;
            }
        }
    }

    // Throws away what the client still sends and closes once it ends its side; otherwise Expire
    // does so when lingerTime is over. One recv per round is enough, since poll reports the socket
    // again while data is left.
    void Drain(Connection& connection) {
        char buffer[chunkBytes];
        const ssize_t got = recv(connection.socket, buffer, sizeof buffer, 0);
        if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) Close(connection);
    }
};

HttpFront::HttpFront(HttpLimits limits, FailureHandler onFailure, RefusalHandler onRefusal)
    : loop(std::make_unique<Loop>(limits, std::move(onFailure), std::move(onRefusal))) {}

// Defined here, where Loop is complete, as unique_ptr needs that to delete it. Loop's destructor
// stops the server if it still runs.
HttpFront::~HttpFront() = default;

// The pattern must match the whole path, not a part of it. A malformed one throws std::regex_error
// here, before the server starts.
void HttpFront::Route(const std::string& method, const std::string& pattern, Handler handler) {
    loop->routes.push_back({method, std::regex(pattern), std::move(handler)});
}

int HttpFront::Bind(const std::string& host, int port) { return loop->Bind(host, port); }

void HttpFront::Start() { loop->Start(); }

void HttpFront::Stop() { loop->Stop(); }

}  // namespace zendalo::server
