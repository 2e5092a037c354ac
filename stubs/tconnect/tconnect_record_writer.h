#pragma once
// The records as the library hands them out: each row of the data file laid
// into a buffer of its record's size at the layout's offsets.

#include <cstdint>
#include <vector>

#include "stubs/tconnect/tconnect_data.h"

using TConRecord = std::vector<uint8_t>;

TConRecord EncodeCategory(const TConCategory& row);
TConRecord EncodeTransaction(const TConTransaction& row);
TConRecord EncodeAccount(const TConAccount& row);
TConRecord EncodeLoan(const TConLoan& row);
TConRecord EncodeSecurity(const TConHolding& row);
TConRecord EncodeSecurityType(const TConSecurityType& row);
