#pragma once

namespace tintwright {

// The program's command line: the launch options every mode shares, then either a subcommand (each in a
// file of its own) or the editor, in a window or headless. Returns the process's exit status: 0 done, 1 it
// could not be done, 2 misuse (a bad option or value, with a message saying which).
int runCommandLine(int argc, char** argv);

}
