#pragma once
// Writing and reading through a CPlanArchive over memory, for the storage tests.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/plan_archive.h"
#include "platform/base/file.h"
#include "tests/platform/base/byte_compare.h"

inline Bytes StoreBytes(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    {
        CPlanArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Bytes();
}

inline void LoadBytes(const Bytes& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CPlanArchive ar(&file, CArchive::load);
    read(ar);
    ar.ThrowPendingError();
}

// Stores the object, loads the bytes into a fresh one, stores that again:
// both byte images must agree.
template <typename T>
::testing::AssertionResult RoundTrips(T& original, T& loaded) {
    const Bytes first = StoreBytes([&](CArchive& ar) { original.Serialize(ar); });
    LoadBytes(first, [&](CArchive& ar) { loaded.Serialize(ar); });
    const Bytes second = StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); });
    return SameBytes(first, second);
}

// Reads one object reference (as written by WriteObject) from every copy of
// the bytes cut short: each must fail with the archive's error. What a
// failed reading made is deleted here or by the archive; the leak check
// reports anything else.
inline ::testing::AssertionResult EveryCutFails(const Bytes& bytes) {
    for (size_t size = 0; size < bytes.size(); ++size) {
        CMemFile file(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)));
        CPlanArchive ar(&file, CArchive::load);
        bool failed = false;
        try {
            delete ar.ReadOwnedObject(nullptr);
        } catch (const CArchiveException&) {
            failed = true;
        }
        for (CObject* object : ar.TakeUnownedObjects()) delete object;
        if (!failed) return ::testing::AssertionFailure() << "cut to " << size << " bytes loaded";
    }
    return ::testing::AssertionSuccess();
}
