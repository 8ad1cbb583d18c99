#pragma once

#include "platform/core/Result.h"
#include "platform/core/Value.h"

#include <string_view>

namespace core {

// Reads the XML form of a property list into a Value in one pass over the text, with GLib's markup
// parser; UTF-8 (a byte-order mark skipped), or UTF-16 with a byte-order mark or beginning "<?", turned into
// UTF-8 first, in time that grows with the text alone (a dictionary of any size included). The root is one
// value, inside a <plist> element or on its own; whatever follows the root is not read.
//
// Kinds: <dict> of <key>/value pairs (a later duplicate key wins; a key left without a value is
// dropped), <array>, <string> and <key> as texts (entities and CDATA as XML says), <integer> (decimal,
// or hexadecimal after "0x"; a value past 64 bits keeps the bit pattern, as the binary form does),
// <real>, <true/>, <false/>. <date> and <data> have no Value kind and are left out. Numbers are read
// as far as they go ("12abc" is 12, "" is 0), in the C locale's form whatever the user's locale is.
//
// Fails (PropertyList::notAPropertyList) when the text is not well-formed XML or not valid UTF-8, when an element is not one of the
// above, when text or a value stands where the property list has no place for it, when the root is
// missing or left out, or when containers nest deeper than `maxDepth`.
class XmlPropertyListReader {
public:
    static Result<Value> read(std::string_view xml, int maxDepth);
};

}
