#pragma once

namespace CLI {
class App;
}

namespace tintwright {

// One subcommand of the program (`tintwright plist`, ...): it adds itself with its own options to the
// command line, and runs once the command line has been parsed and the launch options applied.
class Command {
public:
    virtual ~Command() = default;

    // Adds the subcommand and its options to the program's command line; returns it, so the dispatch can
    // tell whether it was given.
    virtual CLI::App* addTo(CLI::App& commandLine) = 0;

    // Carries the command out. Returns the exit status: 0 done, 1 it could not be done (a message says
    // why), 2 misuse.
    virtual int run() = 0;
};

}
