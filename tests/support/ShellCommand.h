#pragma once

#include "tests/support/FileBytes.h"
#include "tests/support/Program.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace testsupport {

// Runs a shell command line in `folder`, with `input` as its standard input and both outputs collected in
// files there. For the runs a test writes as a user types them: quoting, an environment or `timeout`
// before the program, redirections. A plain argument vector goes through Program instead.
inline Program::Outcome runShellCommand(const std::string& commandLine, const std::filesystem::path& folder,
    const std::string& input = "")
{
    auto in = folder / "shell-in.txt", out = folder / "shell-out.txt", err = folder / "shell-err.txt";
    writeBytes(in, input);
    std::string command = "cd '" + folder.string() + "' && ( " + commandLine + " ) <'" + in.string() + "' >'"
        + out.string() + "' 2>'" + err.string() + "'";
    int result = std::system(command.c_str());
    return { WIFEXITED(result) ? WEXITSTATUS(result) : -1, readBytes(out), readBytes(err) };
}

}
