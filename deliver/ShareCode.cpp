/*
 * Turns a theme property list into one line of text and back. encode() picks the entries, writes
 * them as JSON, deflates that and spells the bytes in base64url; decode() checks the scheme and
 * version, then undoes those steps in reverse and stops at the first that fails. Damaged input
 * comes back as a Failure, while zlib being unable to start or to compress is thrown as
 * std::bad_alloc. looksLikeCode() is the looser test: it accepts any scheme, and decode() gives
 * the precise refusal.
 */
#include "deliver/ShareCode.h"

#include "model/ThemePropertyList.h"
#include "platform/core/Handle.h"
#include "platform/core/Json.h"

#include <fmt/format.h>
#include <glib.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <new>

namespace tintwright {

namespace {

constexpr std::string_view spaces = " \t\r\n";

std::string_view trimmed(std::string_view text)
{
    auto start = text.find_first_not_of(spaces);
    if (start == std::string_view::npos)
        return {};
    // The end is one past the last letter kept: for " ab " the start is 1 and the last letter is
    // at 2, so the length is 2 + 1 - 1 = 2.
    return text.substr(start, text.find_last_not_of(spaces) + 1 - start);
}

bool isBase64UrlLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

std::string base64UrlEncode(std::string_view bytes)
{
    core::Handle<gchar, g_free> encoded(g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()));
    std::string text(encoded.get());
    std::replace(text.begin(), text.end(), '+', '-');
    std::replace(text.begin(), text.end(), '/', '_');
    // Drops the padding: four bytes encode to eight characters of which two are "=", so six
    // remain. The decoder works the padding out again from the length.
    text.erase(text.find_last_not_of('=') + 1);
    return text;
}

// GLib's decoder skips what is not base64 without a word, so the letters are checked here first.
core::Result<std::string> base64UrlDecode(std::string_view text)
{
    // Padding counts as wrong too, since "=" is not among the letters encode() writes.
    auto wrong = std::find_if_not(text.begin(), text.end(), isBase64UrlLetter);
    if (wrong != text.end()) {
        // Shown as it is only where it cannot be taken for a terminal's control sequence.
        auto shown = (*wrong > ' ' && *wrong < 0x7f) ? std::string(1, *wrong) : fmt::format("\\x{:02X}", static_cast<unsigned char>(*wrong));
        return core::Failure(fmt::format("The share code is damaged: \"{}\" (letter {} of its body) is not one of base64url's",
            shown, wrong - text.begin() + 1));
    }
    // Four letters carry three bytes; a last group of one letter carries none, so is never written.
    if (text.size() % 4 == 1)
        return core::Failure("The share code is damaged: its body was cut short or lengthened");
    std::string standard(text);
    std::replace(standard.begin(), standard.end(), '-', '+');
    std::replace(standard.begin(), standard.end(), '_', '/');
    // Restores the padding GLib expects: six letters get (4 - 2) % 4 = 2 signs, while eight get (4
    // - 0) % 4 = 0. The outer remainder keeps a full last group from gaining four.
    standard.append((4 - standard.size() % 4) % 4, '=');
    gsize length = 0;
    core::Handle<guchar, g_free> decoded(g_base64_decode(standard.c_str(), &length));
    // The length is passed along because the decoded bytes are binary and may contain zeros.
    return std::string(reinterpret_cast<const char*>(decoded.get()), length);
}

std::string deflated(std::string_view bytes)
{
    // `size` goes in as the room available and comes out as the length used, to which the text is
    // then cut.
    uLongf size = compressBound(bytes.size());
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size(),
            Z_BEST_COMPRESSION)
        != Z_OK)
        throw std::bad_alloc(); // the bound leaves room for anything: only memory can be short
    out.resize(size);
    return out;
}

// Inflates a zlib stream, which must end where the bytes do, to at most `limit` bytes.
core::Result<std::string> inflated(std::string_view bytes, std::size_t limit)
{
    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        throw std::bad_alloc();
    // Releases zlib's state on every return below, the failures included.
    core::Handle<z_stream, inflateEnd> ending(&stream);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char chunk[16 * 1024];
    int status = Z_OK;
    // Each round inflates up to one chunk. Z_OK means there may be more to come, and Z_STREAM_END
    // ends the loop after its last bytes are appended.
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return core::Failure(fmt::format("The share code is damaged: its body does not inflate ({})",
                stream.msg ? stream.msg : "not zlib data"));
        out.append(chunk, sizeof chunk - stream.avail_out);
        // Checked after each chunk, so the text never grows past the limit by more than one chunk
        // of 16 KiB, however far the stream would inflate.
        if (out.size() > limit)
            return core::Failure(fmt::format("The share code is damaged: it inflates to more than {} KiB, more than "
                                          "any theme's colours and options",
                limit / 1024));
        // zlib reports this when it can make no progress. The output chunk is empty at the start
        // of each round, so it is the input that ran out before the stream's end.
        if (status == Z_BUF_ERROR)
            return core::Failure("The share code is damaged: its body was cut short");
    }
    // inflate() stops at the end of its stream and leaves what follows unread; such a rest is
    // refused, not ignored.
    if (stream.avail_in != 0)
        return core::Failure("The share code is damaged: bytes follow the end of its body");
    return out;
}

// What the inflated body must be: a dictionary of texts, numbers and truth values.
core::Result<core::Value> readChoices(std::string_view json)
{
    auto value = core::Json::parse(json);
    if (!value.ok())
        return core::Failure("The share code is damaged: it holds no theme (" + value.failure().message() + ")");
    if (!value->is_object())
        return core::Failure("The share code is damaged: it holds no theme (not a dictionary)");
    for (const auto& [key, entry] : value->items()) {
        // Lists, nested dictionaries and null are refused here. The message quotes the key as
        // ASCII-only JSON, so control characters in it appear escaped.
        if (!entry.is_string() && !entry.is_number() && !entry.is_boolean())
            return core::Failure(fmt::format("The share code is damaged: its {} is {}, neither a colour nor an option",
                core::Value(key).dump(-1, ' ', true), entry.type_name()));
    }
    return value;
}

}

std::string ShareCode::encode(const core::Value& propertyList)
{
    core::Value choices = core::Value::object();
    for (const auto& [key, value] : propertyList.items()) {
        // The name is kept whatever writesItself() says of it, as the receiving side needs it;
        // other entries that a save writes itself are left out.
        if (key == "name" || !ThemePropertyList::writesItself(key))
            choices[key] = value;
    }
    // Bytes that are not valid UTF-8 are replaced in the output, where the default handler would
    // throw.
    auto json = choices.dump(-1, ' ', false, core::Value::error_handler_t::replace);
    return fmt::format("{}:{}:{}", scheme, version, base64UrlEncode(deflated(json)));
}

bool ShareCode::looksLikeCode(std::string_view text)
{
    text = trimmed(text);
    auto colon = text.find(':');
    // "themes/a:b" is no code because of the "/" before the colon, and ":abc" is none because the
    // word is empty. The test for position 0 also makes text[0] valid to read.
    if (colon == std::string_view::npos || colon == 0 || !g_ascii_isalpha(text[0]))
        return false;
    return std::all_of(text.begin(), text.begin() + colon,
        [](char c) { return g_ascii_isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

core::Result<core::Value> ShareCode::decode(std::string_view code)
{
    code = trimmed(code);
    auto prefix = fmt::format("{}:", scheme);
    if (!code.starts_with(prefix))
        return core::Failure(fmt::format("Not a Tintwright share code: it does not begin with \"{}{}:\"", prefix, version));
    code.remove_prefix(prefix.size());
    auto colon = code.find(':');
    int given = 0;
    // Without a second colon this takes all that is left, and the test below then refuses it by
    // `colon`.
    auto versionText = code.substr(0, colon);
    auto [end, error] = std::from_chars(versionText.data(), versionText.data() + versionText.size(), given);
    // The number must fill the whole field: "1x" stops short of its end and is refused, as are "0"
    // and an empty field.
    if (colon == std::string_view::npos || versionText.empty() || error != std::errc() || end != versionText.data() + versionText.size()
        || given < 1)
        return core::Failure(fmt::format("The share code is damaged: no version after \"{}\"", prefix));
    // Refused before the body is looked at, so that a code from a later version is named as such
    // and not called damaged.
    if (given > version)
        return core::Failure(fmt::format(
            "The share code is of version {}, made by a newer Tintwright; this one reads version {}", given, version));
    auto body = code.substr(colon + 1);
    if (body.empty())
        return core::Failure("The share code is damaged: nothing follows its version");
    auto deflatedBytes = TRY(base64UrlDecode(body));
    // The size limit applies while inflating, so the JSON parser is never given more than
    // maxInflatedBytes.
    return readChoices(TRY(inflated(deflatedBytes, maxInflatedBytes)));
}

}
