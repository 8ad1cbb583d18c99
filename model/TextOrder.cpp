#include "model/TextOrder.h"

#include "platform/core/Handle.h"

#include <glib.h>
#include <locale.h>

#include <algorithm>
#include <numeric>
#include <optional>

namespace tintwright {

namespace {

using GText = core::Handle<gchar, g_free>;

// GLib's text functions expect valid UTF-8.
std::string validUtf8(std::string_view text)
{
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr))
        return std::string(text);
    GText repaired(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return repaired.get();
}

// The environment's collation and character set (GLib collates in the locale's own character set)
// made this thread's locale while it lives.
class UserLocale {
public:
    UserLocale()
        : m_locale(::newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr)))
        , m_previous(m_locale ? ::uselocale(m_locale) : static_cast<locale_t>(nullptr))
    {
        // A locale the system does not have leaves the C locale's order.
    }
    ~UserLocale()
    {
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    UserLocale(const UserLocale&) = delete;
    UserLocale& operator=(const UserLocale&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous;
};

// Keys compare by their bytes in showing order. Section names need a UserLocale alive.
std::string sortKey(std::string_view text, TextOrder::Kind kind)
{
    std::string valid = validUtf8(text);
    GText folded(g_utf8_casefold(valid.data(), static_cast<gssize>(valid.size())));
    if (kind == TextOrder::Kind::SectionName)
        return GText(g_utf8_collate_key(folded.get(), -1)).get();
    // Decomposed, so that a letter with a mark goes with the letter and a precomposed "é" equals a
    // combined one; UTF-8 byte order is code point order.
    return GText(g_utf8_normalize(folded.get(), -1, G_NORMALIZE_DEFAULT)).get();
}

}

bool TextOrder::showsBefore(std::string_view a, std::string_view b, Kind kind)
{
    std::optional<UserLocale> locale;
    if (kind == Kind::SectionName)
        locale.emplace();
    std::string keyA = sortKey(a, kind), keyB = sortKey(b, kind);
    return keyA != keyB ? keyA < keyB : a < b;
}

std::vector<std::string> TextOrder::sorted(std::vector<std::string> texts, Kind kind)
{
    std::optional<UserLocale> locale;
    if (kind == Kind::SectionName)
        locale.emplace();
    std::vector<std::string> keys;
    keys.reserve(texts.size());
    for (const auto& text : texts)
        keys.push_back(sortKey(text, kind));
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return keys[a] != keys[b] ? keys[a] < keys[b] : texts[a] < texts[b];
    });
    std::vector<std::string> result;
    result.reserve(texts.size());
    for (std::size_t index : order)
        result.push_back(std::move(texts[index]));
    return result;
}

}
