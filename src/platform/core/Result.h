#pragma once

#include <utility>
#include <variant>

namespace platform {

// A value or a typed error. Used instead of exceptions across module boundaries.
template <class T, class E>
class Result {
public:
    Result(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<0>(m_state); }
    T& value() { return std::get<0>(m_state); }
    const E& error() const { return std::get<1>(m_state); }

private:
    template <std::size_t I, class V>
    Result(std::in_place_index_t<I> i, V&& v) : m_state(i, std::forward<V>(v)) {}
    std::variant<T, E> m_state;
};

// Success without a value, or a typed error.
template <class E>
class Status {
public:
    Status() = default;
    Status(E error) : m_error(std::move(error)), m_failed(true) {}
    static Status success() { return Status(); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const E& error() const { return m_error; }

private:
    E m_error{};
    bool m_failed = false;
};

} // namespace platform
