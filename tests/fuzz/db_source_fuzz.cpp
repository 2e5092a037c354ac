// The data compiler's source parser from arbitrary text: it accepts the
// source or names the first defect, and what it accepts the database
// writers can turn into files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/dbc/db_source.h"
#include "tools/dbc/db_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    dbc::TextEntries entries;
    dbc::SourceError error;
    if (!dbc::ParseDbSource(text, "fuzz.txt", entries, error)) return 0;
    std::vector<uint8_t> bytes;
    std::string why;
    dbc::BuildStringDb(entries, bytes, why);
    dbc::BuildRecordDb(entries, bytes, why);
    return 0;
}
