#include "platform/core/Json.h"

namespace core {

std::optional<Value> Json::parse(std::string_view bytes)
{
    bool tooDeep = false;
    auto limitDepth = [&tooDeep](int depth, Value::parse_event_t event, Value&) {
        if ((event == Value::parse_event_t::object_start || event == Value::parse_event_t::array_start)
            && depth >= maxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    };
    Value value = Value::parse(bytes.begin(), bytes.end(), limitDepth, /* allow_exceptions */ false);
    if (tooDeep || value.is_discarded())
        return std::nullopt;
    return value;
}

}
