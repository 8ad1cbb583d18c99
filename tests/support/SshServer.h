#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/Program.h"
#include "tests/support/TemporaryFolder.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace testsupport {

// A real OpenSSH server for the test alone: on a free localhost port, with its own configuration, host key
// and one authorized key (for the user running the test) in a temporary folder. Only public keys are
// accepted, so nothing ever waits for a password.
class SshServer {
public:
    SshServer()
    {
        keygen(m_folder / "host_key");
        keygen(m_folder / "user_key");
        keygen(m_folder / "other_key");
        writeBytes(m_folder / "authorized_keys", readBytes(m_folder / "user_key.pub"));
        // sshd wants its privilege-separation folder; as a plain user this fails and is not needed.
        std::error_code ignored;
        std::filesystem::create_directories("/run/sshd", ignored);

        for (int attempt = 0; attempt < 5 && !m_server; ++attempt) {
            m_port = freePort();
            writeBytes(m_folder / "sshd_config", fmt::format(
                "Port {}\nListenAddress 127.0.0.1\nHostKey {}\nAuthorizedKeysFile {}\n"
                "PermitRootLogin prohibit-password\nPasswordAuthentication no\nKbdInteractiveAuthentication no\n"
                "UsePAM no\nStrictModes no\nPidFile none\nAllowUsers {}\n",
                m_port, (m_folder / "host_key").string(), (m_folder / "authorized_keys").string(), user()));
            auto server = std::make_unique<Program>(std::vector<std::string> { "/usr/sbin/sshd", "-D", "-e", "-f",
                (m_folder / "sshd_config").string() });
            if (waitUntilListening(*server))
                m_server = std::move(server);
        }
        if (!m_server)
            throw std::runtime_error("sshd did not start");
        writeBytes(m_folder / "known_hosts", fmt::format("[127.0.0.1]:{} {}", m_port, readBytes(m_folder / "host_key.pub")));
    }

    int port() const { return m_port; }
    static std::string user() { return ::getpwuid(::getuid())->pw_name; }
    std::filesystem::path userKey() const { return m_folder / "user_key"; }
    // A key the server does not accept.
    std::filesystem::path otherKey() const { return m_folder / "other_key"; }
    // ssh options that make the client trust this server's host key (and only it) and offer only the key
    // given to it, whatever agent or keys the user running the test has.
    std::vector<std::string> clientOptions() const
    {
        return { "UserKnownHostsFile=" + (m_folder / "known_hosts").string(), "IdentitiesOnly=yes", "IdentityAgent=none",
            "BatchMode=yes" };
    }

    // Waits until the server has no session left running and no process whose command line holds `text`
    // is left either (one a cut session may have left behind): whatever a cut connection started on the
    // server side has ended.
    bool waitUntilIdle(const std::string& text) const
    {
        for (int tries = 0; tries < 200; ++tries) {
            if (!hasChildren() && !runs(text))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    static void keygen(const std::filesystem::path& path)
    {
        auto outcome = Program::run({ "ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", path.string() });
        if (outcome.status != 0)
            throw std::runtime_error("ssh-keygen: " + outcome.standardError);
    }

    static int freePort()
    {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }

    bool waitUntilListening(Program& server) const
    {
        for (int tries = 0; tries < 200; ++tries) {
            int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(static_cast<uint16_t>(m_port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            ::close(fd);
            if (connected)
                return true;
            if (::waitpid(server.pid(), nullptr, WNOHANG) == server.pid())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return false;
    }

    static bool runs(const std::string& text)
    {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            if (readBytes(entry.path() / "cmdline").find(text) != std::string::npos && entry.path().filename() != std::to_string(::getpid()))
                return true;
        }
        return false;
    }

    bool hasChildren() const
    {
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::string line = readBytes(entry.path() / "stat");
            if (line.empty())
                continue;
            // pid (comm) state ppid ...: the command may hold spaces, so read after the last ')'.
            auto close = line.rfind(')');
            if (close == std::string::npos)
                continue;
            int parent = 0;
            char state = 0;
            if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == m_server->pid())
                return true;
        }
        return false;
    }

    TemporaryFolder m_folder;
    int m_port { 0 };
    std::unique_ptr<Program> m_server;
};

}
