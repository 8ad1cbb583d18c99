#pragma once

#include "platform/core/Result.h"

#include <string_view>

namespace core {

// A part of the program built as a module of its own (a shared object loaded with dlopen), so that the
// libraries it brings are mapped only by the runs that use it. Modules lie in lib/tintwright beside the
// executable's folder, where both the build tree and an installed tree put them, and must come from the
// same build as the program: what crosses between the two is C++ objects, whose layout both must agree on.
class Module {
public:
    // Loads the module and returns the address of its entry point. It is never unloaded: what it makes,
    // and the libraries it opens, live until the process exits. Fails when it cannot be loaded ("<description>
    // cannot be loaded: <why>") or has no such entry point ("<path> has no entry point <entryName>").
    static Result<void*> entryPoint(std::string_view fileName, std::string_view description, const char* entryName);
};

}
