#include "platform/core/Json.h"

#include <fmt/format.h>

namespace core {

namespace {

// The deepest nesting of arrays and objects in the text, counted outside strings. One pass, so the
// parser itself can run without a per-value callback (which makes nlohmann's parser quadratic in the
// number of elements). For text that is not JSON the count may be off, but the parser rejects it anyway.
int nestingDepth(std::string_view bytes)
{
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            break;
        case ']':
        case '}':
            --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

}

Result<Value> Json::parse(std::string_view bytes)
{
    if (nestingDepth(bytes) > maxDepth)
        return Failure(fmt::format("nested deeper than {} levels", maxDepth));
    // Parsed with the library's exceptions, caught here: the exception's position and kind are what the
    // user needs to hear.
    try {
        return Value::parse(bytes.begin(), bytes.end());
    } catch (const Value::parse_error& error) {
        bool encoding = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
        return Failure(fmt::format("{} (byte {})", encoding ? "not valid UTF-8" : "not JSON", error.byte));
    } catch (const Value::out_of_range&) {
        // The library reports a number beyond a double's range apart from its syntax errors.
        return Failure("not JSON (a number too large)");
    }
}

}
