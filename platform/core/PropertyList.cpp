#include "platform/core/PropertyList.h"

#include "platform/core/Files.h"
#include "platform/core/Handle.h"
#include "platform/core/XmlPropertyListReader.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace core {

namespace {

// libplist frees a tree recursively, which overflows the stack on very deep input; this takes the
// tree apart from the leaves up instead.
void freeTree(plist_t root)
{
    std::vector<plist_t> stack { root };
    while (!stack.empty()) {
        plist_t node = stack.back();
        plist_type type = plist_get_node_type(node);
        if (type == PLIST_ARRAY && plist_array_get_size(node) > 0) {
            stack.push_back(plist_array_get_item(node, plist_array_get_size(node) - 1));
            continue;
        }
        if (type == PLIST_DICT && plist_dict_get_size(node) > 0) {
            plist_dict_iter iterator = nullptr;
            plist_dict_new_iter(node, &iterator);
            char* key = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, iterator, &key, &child);
            std::free(key);
            std::free(iterator);
            stack.push_back(child);
            continue;
        }
        // A leaf or an emptied container: detach it from its parent, which frees it.
        stack.pop_back();
        if (stack.empty()) {
            plist_free(node);
            break;
        }
        plist_t parent = stack.back();
        if (plist_get_node_type(parent) == PLIST_ARRAY) {
            plist_array_remove_item(parent, plist_array_get_size(parent) - 1);
        } else {
            char* key = nullptr;
            plist_dict_get_item_key(node, &key);
            plist_dict_remove_item(parent, key);
            std::free(key);
        }
    }
}

// A tree read from outside input, of any depth.
using Tree = Handle<void, freeTree>;

// A tree built from a Value: toNode recursed as deep to build it as libplist's own freeing recurses,
// and taking it apart key by key would cost the square of a large dictionary's size.
using BuiltTree = Handle<void, plist_free>;

bool isValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length;
        char32_t codePoint;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            length = 2;
            codePoint = byte & 0x1F;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            length = 3;
            codePoint = byte & 0x0F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
            codePoint = byte & 0x07;
        } else {
            return false;
        }
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            auto continuation = static_cast<unsigned char>(text[i + k]);
            if ((continuation & 0xC0) != 0x80)
                return false;
            codePoint = (codePoint << 6) | (continuation & 0x3F);
        }
        bool overlong = (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
        bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (overlong || surrogate || codePoint > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

plist_t toNode(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::boolean:
        return plist_new_bool(value.get<bool>() ? 1 : 0);
    case Value::value_t::number_integer:
        // libplist keeps integers as 64 bits and writes them signed.
        return plist_new_uint(static_cast<std::uint64_t>(value.get<std::int64_t>()));
    case Value::value_t::number_unsigned:
        return plist_new_uint(value.get<std::uint64_t>());
    case Value::value_t::number_float:
        return plist_new_real(value.get<double>());
    case Value::value_t::string:
        return plist_new_string(value.get_ref<const std::string&>().c_str());
    case Value::value_t::array: {
        plist_t array = plist_new_array();
        for (const auto& item : value) {
            if (plist_t node = toNode(item))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case Value::value_t::object: {
        plist_t dictionary = plist_new_dict();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (plist_t node = toNode(it.value()))
                plist_dict_set_item(dictionary, it.key().c_str(), node);
        }
        return dictionary;
    }
    default:
        return nullptr; // null (and the parser's "discarded") have no property-list form
    }
}

// Converts a node; nothing when the tree breaks a rule of fromBytes. `skip` is set for the kinds
// that are left out.
std::optional<Value> fromNode(plist_t node, int depth, bool& skip)
{
    skip = false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return Value(flag != 0);
    }
    case PLIST_UINT: {
        // The XML form is signed, so a stored bit pattern reads back as the integer written.
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        return Value(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        return Value(real);
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        std::uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        std::string_view view(text ? text : "", text ? length : 0);
        if (!isValidUtf8(view))
            return std::nullopt;
        return Value(std::string(view));
    }
    case PLIST_ARRAY: {
        if (depth >= PropertyList::maxDepth)
            return std::nullopt;
        Value array = Value::array();
        std::uint32_t size = plist_array_get_size(node);
        for (std::uint32_t i = 0; i < size; ++i) {
            bool skipItem = false;
            auto item = fromNode(plist_array_get_item(node, i), depth + 1, skipItem);
            if (skipItem)
                continue;
            if (!item)
                return std::nullopt;
            array.push_back(std::move(*item));
        }
        return array;
    }
    case PLIST_DICT: {
        if (depth >= PropertyList::maxDepth)
            return std::nullopt;
        Value dictionary = Value::object();
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        Handle<void, std::free> iteratorOwner(iterator);
        for (;;) {
            char* rawKey = nullptr;
            plist_t child = nullptr;
            plist_dict_next_item(node, iterator, &rawKey, &child);
            if (!child) {
                std::free(rawKey);
                break;
            }
            Handle<char, std::free> key(rawKey);
            std::string_view keyText = rawKey ? rawKey : "";
            if (!isValidUtf8(keyText))
                return std::nullopt;
            bool skipItem = false;
            auto item = fromNode(child, depth + 1, skipItem);
            if (skipItem)
                continue;
            if (!item)
                return std::nullopt;
            dictionary[std::string(keyText)] = std::move(*item);
        }
        return dictionary;
    }
    default:
        skip = true;
        return std::nullopt;
    }
}

}

Result<std::string> PropertyList::toXml(const Value& value)
{
    BuiltTree tree(toNode(value));
    if (!tree)
        return Failure(std::errc::invalid_argument, {});
    char* xml = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(tree.get(), &xml, &length);
    if (!xml)
        return Failure(std::errc::invalid_argument, {});
    std::string text(xml, length);
    plist_to_xml_free(xml);
    return text;
}

Result<Value> PropertyList::fromBytes(std::string_view bytes)
{
    const Failure notOne { std::string(notAPropertyList) };
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max())
        return notOne;
    auto length = static_cast<std::uint32_t>(bytes.size());
    // libplist's own XML reader files each key of a dictionary into a table of fixed size, which makes
    // a large dictionary cost the square of its size; the binary reader does not.
    if (!plist_is_binary(bytes.data(), length))
        return XmlPropertyListReader::read(bytes, maxDepth);
    plist_t root = nullptr;
    plist_from_bin(bytes.data(), length, &root);
    Tree tree(root);
    if (!tree)
        return notOne;
    bool skipped = false;
    auto value = fromNode(tree.get(), 0, skipped);
    if (skipped || !value)
        return notOne;
    return std::move(*value);
}

Result<Value> PropertyList::readDictionaryFile(const std::filesystem::path& path)
{
    auto bytes = TRY(Files::readFile(path));
    auto value = fromBytes(bytes);
    if (!value.ok())
        return Failure(value.failure().message(), path);
    if (!value->is_object())
        return Failure("not a dictionary", path);
    return value;
}

Result<void> PropertyList::writeFile(const std::filesystem::path& path, const Value& value)
{
    auto xml = toXml(value);
    if (!xml.ok())
        return Failure(xml.failure().code(), path);
    return Files::writeAtomically(path, *xml);
}

}
