// The record database from arbitrary bytes: loading checks the index and
// every record, and look-ups then stay within what was found sound.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/record_db.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CRecordDb db;
    if (!db.LoadBytes(std::vector<uint8_t>(data, data + size))) return 0;
    for (size_t i = 0; i < db.Count(); ++i) {
        const uint32_t key = db.KeyAt(i);
        db.TextAt(i);
        db.Record(key);
        db.Record(key + 1);
    }
    db.Record(0);
    db.Record(UINT32_MAX);
    return 0;
}
