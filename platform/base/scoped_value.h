#pragma once
// ScopedValue: a variable set for one scope and given its old value back when
// the scope ends, however it ends. A busy or in-progress flag held this way
// cannot stay set after a handler failed half-way, which would refuse every
// later call that checks it.

#include <utility>

template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_old(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { m_variable = std::move(m_old); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_old;
};
