#pragma once

#include <string>

namespace bench {

// A large element catalogue for scaling benchmarks, made like the shipped one: mostly colour elements
// with an option element now and then, filed into sections of a hundred, every element with a name
// and a description of its own.
struct GeneratedCatalogue {
    static constexpr int elementsPerSection = 100;

    // The catalogue text (a JSON array) of `count` elements.
    static std::string text(int count);
};

}
