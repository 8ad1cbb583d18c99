#pragma once

#include "platform/core/Failure.h"

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace core {

// What an operation that can fail gives back: its value, or the Failure that stopped it. It is the one way
// the program reports a failure below the texts a person reads (a save's alert, a command's message); the
// model is SerenityOS's ErrorOr. A caller handles the failure where it stands (`if (!result.ok())`) or
// passes it up with TRY, so every place that handles one is found by grep.
//
// There is deliberately no conversion to bool: "if (result)" read as "if it failed" for the error codes
// this replaces, and a silent flip of meaning is the fault a type should rule out.
//
// Hand-written rather than std::expected: GCC 12 offers std::expected only under C++23, and clang 14, which
// builds the fuzzers against the same libstdc++, offers none at all.
template<typename T>
class [[nodiscard]] Result {
public:
    // Anything a T can be made from, e.g. a text literal for Result<std::string>.
    template<typename U = T>
        requires(std::is_constructible_v<T, U &&> && !std::is_same_v<std::remove_cvref_t<U>, Result>
            && !std::is_same_v<std::remove_cvref_t<U>, Failure>)
    Result(U&& value) : m_state(std::in_place_index<0>, std::forward<U>(value))
    {
    }
    Result(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) { }

    bool ok() const { return m_state.index() == 0; }

    // The value; only when ok().
    T& value() & { return std::get<0>(m_state); }
    const T& value() const& { return std::get<0>(m_state); }
    T&& value() && { return std::get<0>(std::move(m_state)); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }

    // The value, or the fallback where there is none: for a caller to whom a failure means "none" (a folder
    // that cannot be listed holds no names). grep finds each such place by the name.
    T valueOr(T fallback) const& { return ok() ? value() : std::move(fallback); }
    T valueOr(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // The failure; only when not ok().
    const Failure& failure() const& { return std::get<1>(m_state); }
    Failure&& failure() && { return std::get<1>(std::move(m_state)); }

    // The same result, a failure told after what was being done (Failure::after), e.g.
    // TRY(Files::writeAtomically(path, text).after("Could not write")).
    Result after(std::string_view action) &&
    {
        if (!ok())
            return failure().after(action);
        return std::move(*this);
    }

private:
    std::variant<T, Failure> m_state;
};

// An operation that gives nothing back but can fail. Default-constructed, it is success: `return {};`.
template<>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : m_failure(std::move(failure)) { }

    bool ok() const { return !m_failure; }
    void value() const { }

    const Failure& failure() const& { return m_failure.value(); }
    Failure&& failure() && { return std::move(m_failure.value()); }

    Result after(std::string_view action) &&
    {
        if (!ok())
            return failure().after(action);
        return {};
    }

private:
    std::optional<Failure> m_failure;
};

}

// Gives the value of a Result, or returns its failure from the function it stands in (which returns a Result
// of any kind). A GNU statement expression, as GCC and clang both have.
#define TRY(expression)                                                                                      \
    ({                                                                                                       \
        auto tryResult_ = (expression);                                                                      \
        if (!tryResult_.ok())                                                                                \
            return std::move(tryResult_).failure();                                                          \
        std::move(tryResult_).value();                                                                       \
    })
