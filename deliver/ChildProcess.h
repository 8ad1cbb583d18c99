#pragma once

#include "platform/core/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tintwright {

// Runs a program from an argument vector, never through a shell, feeding it bytes on its standard input
// and collecting its standard error; its standard output is this process's unless asked for. Returns
// once it has ended.
class ChildProcess {
public:
    struct Outcome {
        int exitStatus { -1 };  // -1 when a signal ended it
        int signal { 0 };       // the signal that ended it, else 0
        std::string standardError;
        std::string standardOutput; // only when asked for
    };

    // `arguments[0]` is looked up on PATH. Input that the program does not read (it ended, or closed its
    // standard input) is dropped. With `keepOutput`, its standard output is collected too instead of
    // going to this process's. Fails, saying why, when the program cannot be started.
    static core::Result<Outcome> run(const std::vector<std::string>& arguments, std::string_view input,
        bool keepOutput = false);
};

}
