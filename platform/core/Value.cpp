/*
 * Compares two dynamic values recursively, settling numbers first so that their stored kind does
 * not matter, then requiring equal kinds for the rest.
 */
#include "platform/core/Value.h"

namespace core {

namespace {

bool isNumeric(const Value& value)
{
    return value.is_number() || value.is_boolean();
}

// long double holds every 64-bit integer and every double exactly on our targets, so one
// comparison covers integers, reals and booleans without rounding surprises.
long double numericValue(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case Value::value_t::number_integer:
        return static_cast<long double>(value.get<std::int64_t>());
    case Value::value_t::number_unsigned:
        return static_cast<long double>(value.get<std::uint64_t>());
    // Only reals are left here, since valueEquals converts values only after isNumeric has
    // accepted both.
    default:
        return static_cast<long double>(value.get<double>());
    }
}

}

bool valueEquals(const Value& a, const Value& b)
{
    // Has to precede the kind check below: a signed 5, an unsigned 5 and 5.0 differ in kind yet
    // are equal.
    if (isNumeric(a) || isNumeric(b))
        return isNumeric(a) && isNumeric(b) && numericValue(a) == numericValue(b);
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::value_t::array: {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!valueEquals(a[i], b[i]))
                return false;
        }
        return true;
    }
    case Value::value_t::object: {
        if (a.size() != b.size())
            return false;
        // With equal sizes and unique keys, finding each key of `a` in `b` proves that both hold
        // the same keys.
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !valueEquals(it.value(), *other))
                return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

}
