#pragma once
// NotCopied<T>: a member that belongs to its object alone, such as an effect
// the object made for the plan's projection or the state of one change being
// announced. A copy starts from T{} and an assignment leaves the target's own
// value, so that a class holding one can default its copy operations and
// still copy every other member.

template <typename T>
struct NotCopied {
    NotCopied() = default;
    NotCopied(const NotCopied&) : value{} {}
    NotCopied& operator=(const NotCopied&) { return *this; }
    ~NotCopied() = default;

    T value{};
};
