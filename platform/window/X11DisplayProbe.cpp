#include "platform/window/X11DisplayProbe.h"

#include <fmt/format.h>
#include <xcb/xcb.h>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ui {

namespace {

using Clock = std::chrono::steady_clock;

// A socket, closed when it goes out of scope.
class Socket {
public:
    explicit Socket(int fd) : m_fd(fd) { }
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

int remainingMilliseconds(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

enum class Outcome { Answered, NoServer, Silent };

// Waits until the socket can be written (connected) or read (answered), up to the deadline.
bool waitFor(int fd, short events, Clock::time_point deadline)
{
    pollfd entry { fd, events, 0 };
    for (;;) {
        int ready = ::poll(&entry, 1, remainingMilliseconds(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Connects to the address, sends the connection's opening request and waits for the first byte back.
Outcome probe(const sockaddr* address, socklen_t length, Clock::time_point deadline)
{
    Socket socket(::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.fd() < 0)
        return Outcome::NoServer;
    if (::connect(socket.fd(), address, length) != 0) {
        // A local server that takes no more connections: one that would wait for ever.
        if (errno == EAGAIN)
            return Outcome::Silent;
        if (errno != EINPROGRESS)
            return Outcome::NoServer;
        if (!waitFor(socket.fd(), POLLOUT, deadline))
            return Outcome::Silent;
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0)
            return Outcome::NoServer;
    }
    // Byte order 'l' (least significant first), protocol 11.0, no authorisation: a server answers it
    // at once, if only to refuse.
    constexpr std::array<unsigned char, 12> opening { 'l', 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    if (::send(socket.fd(), opening.data(), opening.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(opening.size()))
        return Outcome::Answered; // it hung up: an answer SDL will report
    return waitFor(socket.fd(), POLLIN, deadline) ? Outcome::Answered : Outcome::Silent;
}

Outcome probeLocal(const std::string& path, Clock::time_point deadline)
{
    // The abstract name first, as libxcb tries it, then the file.
    for (bool abstract : { true, false }) {
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        size_t offset = abstract ? 1 : 0;
        if (path.size() + offset >= sizeof address.sun_path)
            return Outcome::NoServer;
        std::memcpy(address.sun_path + offset, path.data(), path.size());
        auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size() + (abstract ? 0 : 1));
        auto outcome = probe(reinterpret_cast<sockaddr*>(&address), length, deadline);
        if (outcome != Outcome::NoServer)
            return outcome;
    }
    return Outcome::NoServer;
}

Outcome probeHost(const std::string& host, int display, Clock::time_point deadline)
{
    addrinfo hints {};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(6000 + display).c_str(), &hints, &found) != 0)
        return Outcome::NoServer;
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        auto outcome = probe(address->ai_addr, address->ai_addrlen, deadline);
        if (outcome != Outcome::NoServer)
            return outcome;
    }
    return Outcome::NoServer;
}

}

std::optional<std::string> X11DisplayProbe::silence(const std::string& display, std::chrono::milliseconds limit)
{
    char* parsedHost = nullptr;
    int number = 0;
    if (!xcb_parse_display(display.c_str(), &parsedHost, &number, nullptr))
        return std::nullopt;
    std::string host = parsedHost;
    std::free(parsedHost);

    auto deadline = Clock::now() + limit;
    Outcome outcome;
    if (host.empty() || host == "unix")
        outcome = probeLocal(fmt::format("/tmp/.X11-unix/X{}", number), deadline);
    else
        outcome = probeHost(host, number, deadline);
    if (outcome != Outcome::Silent)
        return std::nullopt;
    return fmt::format("the display {} takes the connection but does not answer (waited {:.0f} seconds)", display,
        std::chrono::duration<double>(limit).count());
}

}
