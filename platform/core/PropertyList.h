#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// Property lists in the standard XML format (version 1.0, UTF-8): written through libplist, read with
// XmlPropertyListReader (binary ones through libplist). Kinds are kept:
// texts stay texts, booleans booleans, integers integers, reals reals, and arrays and dictionaries
// keep their shape.
class PropertyList {
public:
    // Deeper nesting than this is refused when reading, as in Json.
    static constexpr int maxDepth = 512;
    // The failure's message for bytes that are no property list.
    static constexpr std::string_view notAPropertyList = "not a property list, or cut short";

    // The XML text of the value. A property list has no null: nulls inside arrays and dictionaries
    // are left out, and a null root fails with EINVAL.
    static Result<std::string> toXml(const Value& value);

    // Reads a property list (XML, or binary as the platform also writes). Fails (notAPropertyList) when the bytes are not a property list, a text is not valid UTF-8, or the nesting is
    // deeper than maxDepth. Dates, data and uids have no Value kind and are left out.
    static Result<Value> fromBytes(std::string_view bytes);

    // Reads the file as a property list whose root is a dictionary. Fails when the file cannot be read
    // (the system's error), is not a property list, or its root is not a dictionary ("not a dictionary").
    static Result<Value> readDictionaryFile(const std::filesystem::path& path);

    // Writes the value as XML with Files::writeAtomically; a value with no XML form (null) is EINVAL.
    static Result<void> writeFile(const std::filesystem::path& path, const Value& value);
};

}
