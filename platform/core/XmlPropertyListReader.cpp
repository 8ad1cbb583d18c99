/*
 * Builds a Value from GLib's markup callbacks with a stack of open elements. The reader brings the
 * text to UTF-8 and feeds it to the parser in one call, and the callbacks pass every event to the
 * Builder they get as user data. A start pushes an entry, text gathers in the top one, and an end
 * pops it and puts its value into the entry beneath or into the root. An error is how a callback
 * halts the parser, both for a broken rule and for a complete root, so the verdict comes from the
 * Builder's state, not from the error.
 */
#include "platform/core/XmlPropertyListReader.h"

#include "platform/core/Handle.h"
#include "platform/core/PropertyList.h"

#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace core {

namespace {

enum class Element { Plist, Dict, Array, Key, String, Integer, Real, True, False, Date, Data };

std::optional<Element> elementNamed(std::string_view name)
{
    static constexpr std::pair<std::string_view, Element> names[] = {
        { "plist", Element::Plist }, { "dict", Element::Dict }, { "array", Element::Array },
        { "key", Element::Key }, { "string", Element::String }, { "integer", Element::Integer },
        { "real", Element::Real }, { "true", Element::True }, { "false", Element::False },
        { "date", Element::Date }, { "data", Element::Data },
    };
    for (const auto& [text, element] : names) {
        if (text == name)
            return element;
    }
    return std::nullopt;
}

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The sign and prefix are examined by hand so that a leading zero never means octal: "010" is 10
// and "-010" is -10, while "0x10" is 16 and "-0x10" is -16.
Value integerFrom(const std::string& text)
{
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t' || *start == '\r' || *start == '\n')
        ++start;
    bool negative = *start == '-';
    const char* digits = negative || *start == '+' ? start + 1 : start;
    int base = 10;
    if (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits += 2;
    }
    // Base 0 lets strtoll take the "0x" after the sign, which `start` still includes. Positive
    // numbers go through the unsigned call below instead, where 18446744073709551615 comes back as
    // -1.
    if (negative)
        return Value(static_cast<std::int64_t>(std::strtoll(start, nullptr, base == 16 ? 0 : 10)));
    // The bit pattern of an unsigned value, as a 64-bit integer of the binary form reads back.
    return Value(static_cast<std::int64_t>(std::strtoull(digits, nullptr, base)));
}

// The result is a real even for "3", so it stays a different kind from an <integer> of the same
// text.
Value realFrom(const std::string& text)
{
    return Value(g_ascii_strtod(text.c_str(), nullptr));
}

// The parse in progress: a stack of open elements, each with the value it is building.
class Builder {
public:
    explicit Builder(int maxDepth) : m_maxDepth(maxDepth) { }

    // Inside a <plist> the root is set before the closing tag arrives, so the stack must be empty
    // as well.
    bool finished() const { return m_root.has_value() && m_open.empty(); }
    bool broken() const { return m_broken; }
    void breakOff() { m_broken = true; }
    // Moving out of an optional leaves it engaged, so finished() still answers true afterwards.
    // The reader asks it after taking the root; clearing m_root here would turn good documents
    // into failures.
    std::optional<Value> takeRoot() { return std::move(m_root); }

    bool start(std::string_view name)
    {
        auto element = elementNamed(name);
        if (!element)
            return false;
        // A <plist> does not count towards the depth limit, as it holds the root rather than being
        // a value.
        if (*element == Element::Plist) {
            // Only as the outermost element, around the root.
            if (!m_open.empty())
                return false;
            m_open.push_back(Open { *element });
            return true;
        }
        // Only containers hold elements: <string><true/></string> is refused here.
        if (!m_open.empty() && !isContainer(m_open.back().element))
            return false;
        bool container = *element == Element::Dict || *element == Element::Array;
        // Counts the containers open at once, this one included: with a limit of 2, an array in an
        // array passes and a third level fails.
        if (container && ++m_containers > m_maxDepth)
            return false;
        Open open { *element };
        if (*element == Element::Dict)
            open.value = Value::object();
        else if (*element == Element::Array)
            open.value = Value::array();
        m_open.push_back(std::move(open));
        return true;
    }

    bool text(std::string_view text)
    {
        // Between the children of a container only indentation may stand.
        if (m_open.empty() || isContainer(m_open.back().element))
            return isBlank(text);
        // One element's text can come in several calls: "a<![CDATA[b]]>c" arrives in pieces and
        // has to end up as "abc".
        m_open.back().text.append(text);
        return true;
    }

    // The parser itself rejects a closing tag that matches no open one, so the stack has an entry
    // here. It is popped first, which makes the top of the stack the parent that place() and
    // leaveOut() work on.
    bool end()
    {
        Open closed = std::move(m_open.back());
        m_open.pop_back();
        switch (closed.element) {
        case Element::Plist:
            // A <plist> must have held the root.
            return m_root.has_value();
        case Element::Key:
            // In a dictionary a key only waits for its value, replacing one still waiting.
            // Anywhere else it is a plain text value: <array><key>a</key></array> gives ["a"].
            if (!m_open.empty() && m_open.back().element == Element::Dict) {
                m_open.back().pendingKey = std::move(closed.text);
                return true;
            }
            return place(Value(std::move(closed.text)));
        case Element::String:
            return place(Value(std::move(closed.text)));
        case Element::Integer:
            return place(integerFrom(closed.text));
        case Element::Real:
            return place(realFrom(closed.text));
        case Element::True:
        case Element::False:
            return isBlank(closed.text) && place(Value(closed.element == Element::True));
        case Element::Date:
        case Element::Data:
            return leaveOut();
        case Element::Dict:
        case Element::Array:
            // Closing gives the level back, so siblings do not add up: a hundred dictionaries in
            // one array reach depth 2.
            --m_containers;
            return place(std::move(closed.value));
        }
        return false;
    }

private:
    struct Open {
        Element element;
        Value value {};
        std::string text {};
        // In a dictionary: the key read last, waiting for its value.
        std::optional<std::string> pendingKey {};
    };

    static bool isContainer(Element element)
    {
        return element == Element::Plist || element == Element::Dict || element == Element::Array;
    }

    bool place(Value value)
    {
        if (m_open.empty() || m_open.back().element == Element::Plist) {
            // A second value inside the <plist> is an error, not a replacement.
            if (m_root)
                return false;
            m_root = std::move(value);
            return true;
        }
        Open& parent = m_open.back();
        if (parent.element == Element::Array) {
            parent.value.push_back(std::move(value));
            return true;
        }
        // Each value uses up its key, so in <key>a</key><true/><false/> the <false/> has none and
        // fails.
        if (!parent.pendingKey)
            return false;
        parent.value[*parent.pendingKey] = std::move(value);
        parent.pendingKey.reset();
        return true;
    }

    // A kind without a Value is left out of its container; as the root it leaves nothing to read.
    bool leaveOut()
    {
        if (m_open.empty() || m_open.back().element == Element::Plist)
            return false;
        Open& parent = m_open.back();
        // The key goes with the value left out; otherwise the next value would be stored under it.
        if (parent.element == Element::Dict) {
            if (!parent.pendingKey)
                return false;
            parent.pendingKey.reset();
        }
        return true;
    }

    int m_maxDepth;
    bool m_broken { false };
    int m_containers { 0 };
    std::vector<Open> m_open;
    std::optional<Value> m_root;
};

// Stops the parse: the document broke a rule of the property list, or its root is complete.
void stop(GError** error)
{
    g_set_error_literal(error, G_MARKUP_ERROR, G_MARKUP_ERROR_INVALID_CONTENT, "");
}

// Stops the parse for good when a step of the builder fails.
void check(Builder& builder, bool succeeded, GError** error)
{
    if (!succeeded) {
        builder.breakOff();
        stop(error);
    }
}

void startElement(GMarkupParseContext*, const char* name, const char**, const char**, void* data, GError** error)
{
    auto& builder = *static_cast<Builder*>(data);
    check(builder, builder.start(name), error);
}

void endElement(GMarkupParseContext*, const char*, void* data, GError** error)
{
    auto& builder = *static_cast<Builder*>(data);
    check(builder, builder.end(), error);
    // A failed end has already set the error, and GLib does not allow a second to be set over it.
    if (!builder.broken() && builder.finished())
        stop(error);
}

// The parser's text is not zero-terminated, hence the explicit length.
void text(GMarkupParseContext*, const char* text, gsize length, void* data, GError** error)
{
    auto& builder = *static_cast<Builder*>(data);
    check(builder, builder.text(std::string_view(text, length)), error);
}

// The encoding of XML in UTF-16, told by its byte-order mark or, without one, by its first character "<"
// (as the XML recommendation's appendix F does); nothing for any other text.
const char* utf16Encoding(std::string_view xml)
{
    // The length 4 is needed because these patterns contain zero bytes: as a plain literal the
    // first would be empty and match every text. With a mark, "UTF-16" lets the converter pick the
    // byte order from it.
    if (xml.starts_with("\xFE\xFF") || xml.starts_with(std::string_view("\0<\0?", 4)))
        return xml.starts_with("\xFE\xFF") ? "UTF-16" : "UTF-16BE";
    if (xml.starts_with("\xFF\xFE") || xml.starts_with(std::string_view("<\0?\0", 4)))
        return xml.starts_with("\xFF\xFE") ? "UTF-16" : "UTF-16LE";
    return nullptr;
}

}

Result<Value> XmlPropertyListReader::read(std::string_view xml, int maxDepth)
{
    const Failure notAPropertyList { std::string(PropertyList::notAPropertyList) };
    // Must outlive the parse, since `xml` points into this buffer after a conversion.
    core::Handle<gchar, g_free> converted;
    if (auto encoding = utf16Encoding(xml)) {
        gsize length = 0;
        converted.reset(g_convert(xml.data(), static_cast<gssize>(xml.size()), "UTF-8", encoding, nullptr, &length, nullptr));
        if (!converted)
            return notAPropertyList;
        xml = std::string_view(converted.get(), length);
    }
    // A UTF-8 byte-order mark says nothing the parser needs.
    if (xml.starts_with("\xEF\xBB\xBF"))
        xml.remove_prefix(3);

    // With no passthrough callback, comments, the XML declaration and the DOCTYPE are skipped.
    // CDATA would go the same way without the flag below.
    static const GMarkupParser parser { startElement, endElement, text, nullptr, nullptr };
    Builder builder(maxDepth);
    core::Handle<GMarkupParseContext, g_markup_parse_context_free> context(
        g_markup_parse_context_new(&parser, G_MARKUP_TREAT_CDATA_AS_TEXT, &builder, nullptr));
    GError* error = nullptr;
    // The end call finds elements left open. It is made only if the first call succeeded, because
    // a context that has failed must not be used further.
    bool parsed = g_markup_parse_context_parse(context.get(), xml.data(), static_cast<gssize>(xml.size()), &error)
        && g_markup_parse_context_end_parse(context.get(), &error);
    if (error)
        g_error_free(error);
    // The parse stops on purpose once the root is complete; the rest of the text is not read.
    auto root = builder.takeRoot();
    // `parsed` is false for a good document too, as endElement halts it at the complete root. A
    // cut-off "<plist><true/>" has a root but is not finished, so it fails.
    if (builder.broken() || (!parsed && !builder.finished()) || !root)
        return notAPropertyList;
    return std::move(*root);
}

}
