#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace zendalo::server {

/// A loopback connection that sends exactly the bytes it is given, for requests that no polite client makes.
class RawConnection {
public:
    /// Does not wait for the server to accept.
    explicit RawConnection(int port) : socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    ~RawConnection() { close(socket); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    /// Returns false once the server has closed the connection.
    bool Send(std::string_view bytes) {
        while (!bytes.empty()) {
            if (!WaitFor(POLLOUT, std::chrono::seconds(10))) return false;
            const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (sent > 0) bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    /// What the server sends until it closes, or until nothing came for that long.
    std::string Receive(std::chrono::milliseconds patience = std::chrono::seconds(20)) {
        std::string received;
        char buffer[1 << 16];
        while (WaitFor(POLLIN, patience)) {
            const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EINTR)) {
                isClosed = true;
                break;
            }
            if (got > 0) received.append(buffer, static_cast<std::size_t>(got));
        }
        return received;
    }

    /// Whether the server has sent something or closed.
    bool HasReply() const { return WaitFor(POLLIN, std::chrono::milliseconds(0)); }

    /// Whether the last Receive ended because the server closed.
    bool isClosed = false;

private:
    int socket;

    bool WaitFor(short events, std::chrono::milliseconds patience) const {
        pollfd entry{socket, events, 0};
        return poll(&entry, 1, static_cast<int>(patience.count())) > 0;
    }
};

/// The status of a raw reply, or 0 if there is none.
inline int StatusOf(const std::string& reply) {
    return reply.starts_with("HTTP/1.") && reply.size() >= 12 ? std::stoi(reply.substr(9, 3)) : 0;
}

/// The value of a header in a raw reply, or empty.
inline std::string HeaderOf(const std::string& reply, const std::string& name) {
    const std::string head = reply.substr(0, reply.find("\r\n\r\n"));
    for (std::size_t start = head.find("\r\n"); start != std::string::npos;) {
        const std::size_t end = head.find("\r\n", start + 2);
        const std::string line = head.substr(start + 2, end == std::string::npos ? end : end - start - 2);
        if (line.size() > name.size() && line[name.size()] == ':' &&
            strncasecmp(line.c_str(), name.c_str(), name.size()) == 0)
            return line.substr(line.find_first_not_of(' ', name.size() + 1));
        start = end;
    }
    return "";
}

/// Sends a whole request on a connection of its own and returns the whole reply.
inline std::string Exchange(int port, std::string_view request) {
    RawConnection connection(port);
    connection.Send(request);
    return connection.Receive();
}

inline std::string BodyOf(const std::string& reply) {
    const std::size_t end = reply.find("\r\n\r\n");
    return end == std::string::npos ? "" : reply.substr(end + 4);
}

}  // namespace zendalo::server
