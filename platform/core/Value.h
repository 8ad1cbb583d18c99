#pragma once

#include <nlohmann/json.hpp>

namespace core {

// The one dynamic value of the model and of property lists: null, bool, integer, real, string, array,
// or a dictionary with string keys. Integers and reals stay distinct kinds.
using Value = nlohmann::json;

// Equality with the phone platform's number semantics: numbers compare by numeric value, true and false
// count as 1 and 0, a number never equals a string; arrays and dictionaries compare element by element.
bool valueEquals(const Value& a, const Value& b);

}
