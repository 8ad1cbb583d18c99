#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/TemporaryFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace testsupport {

// A program the test starts from an argument vector (looked up on PATH), in a process group of its own so
// that it and its children can be killed together, its output collected in files. It never outlives the
// test: it is killed when the test process dies, and on destruction if still running.
class Program {
public:
    struct Outcome {
        int status { -1 }; // -1 when a signal ended it
        std::string standardOutput;
        std::string standardError;
    };

    explicit Program(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        writeBytes(m_files / "in", input);
        // Everything the child needs is made before the fork: after it, only system calls.
        std::string in = m_files / "in", out = m_files / "out", err = m_files / "err";
        std::vector<char*> argv;
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        m_pid = ::fork();
        if (m_pid < 0)
            throw std::runtime_error("fork");
        if (m_pid == 0) {
            ::setpgid(0, 0);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            redirect(in.c_str(), STDIN_FILENO, O_RDONLY);
            redirect(out.c_str(), STDOUT_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            redirect(err.c_str(), STDERR_FILENO, O_WRONLY | O_CREAT | O_TRUNC);
            ::execvp(argv[0], argv.data());
            ::_exit(127);
        }
        ::setpgid(m_pid, m_pid);
    }
    ~Program()
    {
        if (m_pid > 0) {
            killGroup();
            wait();
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Runs to the end.
    static Outcome run(const std::vector<std::string>& arguments, const std::string& input = "")
    {
        return Program(arguments, input).wait();
    }

    pid_t pid() const { return m_pid; }

    // SIGKILL to the program and everything it started.
    void killGroup() { ::kill(-m_pid, SIGKILL); }

    Outcome wait()
    {
        Outcome outcome;
        if (m_pid > 0) {
            int status = 0;
            while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) { }
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = -1;
        }
        outcome.status = m_status;
        outcome.standardOutput = readBytes(m_files / "out");
        outcome.standardError = readBytes(m_files / "err");
        return outcome;
    }

private:
    static void redirect(const char* path, int target, int flags)
    {
        int fd = ::open(path, flags, 0644);
        if (fd < 0 || ::dup2(fd, target) < 0)
            ::_exit(126);
        ::close(fd);
    }

    TemporaryFolder m_files;
    pid_t m_pid { -1 };
    int m_status { -1 };
};

}
