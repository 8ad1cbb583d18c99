/*
 * Starts Xvfb as a child process, learns over a pipe which display number it took, and stops it
 * again in the destructor. The constructor blocks until the number arrives or the wait ends.
 * Failure throws nothing: display() stays empty, so a caller has to look at it before using the
 * server.
 */
#pragma once

#include <fmt/format.h>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

// An X server of its own on a free display number, which Xvfb picks and reports (-displayfd), so that
// tests running side by side never collide.
class XvfbServer {
public:
    XvfbServer(int width, int height)
    {
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        ::fcntl(pipe[0], F_SETFD, FD_CLOEXEC);
        // The write end stays open across the exec, unlike the read end, so its number means the
        // same in the child and can be passed as text.
        std::string displayFd = std::to_string(pipe[1]);
        std::string screen = fmt::format("{}x{}x24", width, height);
        const char* arguments[] = { "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", screen.c_str(),
            "-nolisten", "tcp", "-noreset", nullptr };
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        int spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(arguments), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        if (spawned != 0) {
            m_pid = 0;
            ::close(pipe[0]);
            return;
        }
        std::string number;
        pollfd readable { pipe[0], POLLIN, 0 };
        // Ends at the newline, at end of file if Xvfb exits early, or after 20 seconds without a
        // byte. Given "99" and a newline, the display becomes ":99".
        while (::poll(&readable, 1, 20000) > 0) {
            char character;
            if (::read(pipe[0], &character, 1) != 1 || character == '\n')
                break;
            number += character;
        }
        ::close(pipe[0]);
        if (!number.empty())
            m_display = ":" + number;
    }

    ~XvfbServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    const std::optional<std::string>& display() const { return m_display; }

private:
    pid_t m_pid { 0 };
    std::optional<std::string> m_display;
};

}
