// The string database from arbitrary bytes: opening checks the offset table,
// and every string it then admits must read within the file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/string_db.h"
#include "platform/base/file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CStringDb db;
    if (!db.Attach(std::make_unique<CMemFile>(std::vector<uint8_t>(data, data + size)))) return 0;
    const uint32_t count = db.Count();
    for (uint32_t n = 0; n < count && n < 256; ++n) db.Read(n);
    db.Read(count);
    db.Read(UINT32_MAX);
    return 0;
}
