/*
 * Starts a program with pipes in place of its standard streams, then serves those pipes from one
 * poll loop until they are closed, and only then waits for the program to end. Each pipe end is -1
 * once closed, and that value alone tells the loop which streams are still live. Failures to
 * create the pipes or to start the program are returned as a Failure; how the program itself ended
 * is reported in the Outcome.
 */
#include "deliver/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tintwright {

namespace {

// Both ends of a pipe, closed when they go out of scope.
struct Pipe {
    int ends[2] { -1, -1 };
    ~Pipe()
    {
        closeEnd(0);
        closeEnd(1);
    }
    // With O_CLOEXEC the child keeps none of these descriptors after exec except the copies dup2
    // makes, which do not inherit the flag. Otherwise the child would hold the write end of its
    // own standard input and never see it end.
    bool open() { return ::pipe2(ends, O_CLOEXEC) == 0; }
    void closeEnd(int which)
    {
        if (ends[which] >= 0)
            ::close(ends[which]);
        // Marking the end as closed makes a second call harmless, so the destructor can follow an
        // explicit close.
        ends[which] = -1;
    }
};

// A write to a child that has gone away must fail with EPIPE, not end this process; the child itself
// starts with the default action (posix_spawnattr_setsigdefault).
class IgnoredBrokenPipe {
public:
    // The action for a signal belongs to the whole process, so the caller's own is saved here and
    // put back by the destructor.
    IgnoredBrokenPipe()
    {
        struct sigaction ignore { };
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &m_previous);
    }
    ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &m_previous, nullptr); }

private:
    struct sigaction m_previous { };
};

}

core::Result<ChildProcess::Outcome> ChildProcess::run(const std::vector<std::string>& arguments, std::string_view input,
    bool keepOutput)
{
    Pipe in, err, out;
    if (!in.open() || !err.open() || (keepOutput && !out.open()))
        return core::Failure(std::error_code(errno, std::generic_category()), {});

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.ends[1], STDERR_FILENO);
    if (keepOutput)
        posix_spawn_file_actions_adddup2(&actions, out.ends[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // The pointers borrow the strings in `arguments`, which outlive the spawn. The list must hold
    // at least the program's name, since argv[0] is what gets looked up.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    IgnoredBrokenPipe brokenPipe;
    pid_t pid = -1;
    // posix_spawnp returns the error number itself, so the messages below use `spawned` and not
    // errno.
    int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) {
        return core::Failure(std::error_code(spawned, std::generic_category()), {})
            .withMessage(std::string("cannot run ") + arguments[0] + ": " + std::strerror(spawned));
    }
    // The child has its own copies of these ends. Were this process to keep the write ends of the
    // output pipes open, reading them would never reach end of file and the loop below would not
    // finish. Without `keepOutput` the out pipe was never opened, and closing it does nothing.
    in.closeEnd(0);
    err.closeEnd(1);
    out.closeEnd(1);
    ::fcntl(in.ends[1], F_SETFL, O_NONBLOCK);

    // Feed the input and drain the outputs together: a child that fills an output pipe while this
    // process waits to write would otherwise hang both.
    Outcome outcome;
    size_t written = 0;
    // With nothing to send, closing at once gives the child end of file on its standard input.
    if (input.empty())
        in.closeEnd(1);
    // Takes at most one buffer per call, so that no stream holds up the others. End of file or a
    // real error closes the end, which takes it out of the next poll; an interrupted read leaves
    // it for another round.
    auto drain = [](Pipe& pipe, std::string& into) {
        char buffer[4096];
        ssize_t got = ::read(pipe.ends[0], buffer, sizeof buffer);
        if (got > 0)
            into.append(buffer, static_cast<size_t>(got));
        else if (got == 0 || errno != EINTR)
            pipe.closeEnd(0);
    };
    while (err.ends[0] >= 0 || out.ends[0] >= 0 || in.ends[1] >= 0) {
        pollfd fds[3];
        nfds_t count = 0;
        if (err.ends[0] >= 0)
            fds[count++] = { err.ends[0], POLLIN, 0 };
        if (out.ends[0] >= 0)
            fds[count++] = { out.ends[0], POLLIN, 0 };
        if (in.ends[1] >= 0)
            fds[count++] = { in.ends[1], POLLOUT, 0 };
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (nfds_t index = 0; index < count; ++index) {
            // Any event counts, not just the one asked for: a hang-up or an error must also reach
            // the read or write that then closes the end.
            if (!fds[index].revents)
                continue;
            if (fds[index].fd == in.ends[1]) {
                // The end is non-blocking, so a write may take only part of the input: if 60 of
                // 100 bytes go through, the next write offers the 40 from offset 60.
                ssize_t done = ::write(in.ends[1], input.data() + written, input.size() - written);
                if (done > 0)
                    written += static_cast<size_t>(done);
                // A full pipe or an interruption is tried again after the next poll. Other errors,
                // such as EPIPE from a child that stopped reading, drop the rest of the input.
                if ((done < 0 && errno != EAGAIN && errno != EINTR) || written == input.size())
                    in.closeEnd(1);
            } else if (fds[index].fd == err.ends[0]) {
                drain(err, outcome.standardError);
            } else {
                drain(out, outcome.standardOutput);
            }
        }
    }
    in.closeEnd(1);

    int status = 0;
    // Waiting again after an interruption lets the ended child be reaped and `status` be filled
    // in.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (WIFEXITED(status))
        outcome.exitStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        outcome.signal = WTERMSIG(status);
    return outcome;
}

}
