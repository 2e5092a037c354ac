#pragma once
// The first step of a setter that keeps a value as it is given: a different
// value is stored and true returned; the same value (compared exactly)
// changes nothing. The setter then marks what the change affects.

template <typename T>
bool StoreIfChanged(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
