#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <string_view>

namespace core {

// Reading JSON documents.
class Json {
public:
    // Deeper nesting than this counts as not JSON, so that every value the program holds can be
    // walked recursively.
    static constexpr int maxDepth = 512;

    // Parses one JSON document from UTF-8 bytes, with JSON null as an explicit null value. When the bytes
    // are not JSON, the failure says why: "nested deeper than 512 levels", "not valid UTF-8 (byte N)" or
    // "not JSON (byte N)", N counting from 1.
    static Result<Value> parse(std::string_view bytes);
};

}
