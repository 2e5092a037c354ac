#pragma once
// The records as the library hands them out: each row of the data file laid
// into a buffer of its record's size at the layout's offsets.

#include <cstdint>
#include <vector>

#include "stubs/tconnect/tconnect_data.h"

using TConRecord = std::vector<uint8_t>;

TConRecord EncodeCategory(const TConCategoryRow& row);
TConRecord EncodeTransaction(const TConTransactionRow& row);
TConRecord EncodeAccount(const TConAccountRow& row);
TConRecord EncodeLoan(const TConLoanRow& row);
TConRecord EncodeSecurity(const TConSecurityRow& row);
TConRecord EncodeSecurityType(const TConSecurityTypeRow& row);
