// The connectivity library's records from arbitrary bytes: every decoder over
// a buffer of its record's size filled from the input (zeros past its end).
// A decoder reads only inside its buffer; its texts are valid UTF-8 however
// the bytes run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "import/model/t_import.h"
#include "import/model/tconnect_records.h"

namespace {

template <typename Buffer>
Buffer Fill(const uint8_t* data, size_t size) {
    Buffer buffer{};
    std::copy_n(data, std::min(size, buffer.size()), buffer.begin());
    return buffer;
}

// Well-formed UTF-8: what the code-page conversion must always give.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t length = lead < 0x80         ? 1
                              : (lead >> 5) == 6  ? 2
                              : (lead >> 4) == 14 ? 3
                              : (lead >> 3) == 30 ? 4
                                                  : 0;
        if (length == 0 || i + length > text.size()) return false;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 2) return false;
        i += length;
    }
    return true;
}

void Check(const std::string& text) {
    if (!IsUtf8(text) || text.find('\0') != std::string::npos) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Check(DecodeCategory(Fill<TConCategoryBuffer>(data, size)).name);
    DecodeTransaction(Fill<TConTransactionBuffer>(data, size));
    Check(DecodeAccount(Fill<TConAccountBuffer>(data, size)).name);
    DecodeLoan(Fill<TConLoanBuffer>(data, size));
    const TConHolding holding = DecodeHolding(Fill<TConHoldingBuffer>(data, size));
    Check(holding.name);
    Check(holding.symbol);
    const int16_t assetClass = ImportedAssetClass(holding.assetKind);
    if (assetClass < -7 || assetClass > 0) std::abort();
    const TConSecurityType type = DecodeSecurityType(Fill<TConSecurityTypeBuffer>(data, size));
    Check(type.name);
    if (!type.name.empty() && type.name.back() == ' ') std::abort();
    ValueAnswer(Fill<TConValueRequest>(data, size));
    return 0;
}
