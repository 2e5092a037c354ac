#pragma once
// The records the connectivity library writes into the import's buffers,
// decoded. Each decoder takes a buffer of its record's exact size and reads
// only inside it; a text ends at its NUL or at its field's end and is turned
// from Windows-1252 into UTF-8.

#include <array>
#include <cstdint>
#include <string>

#include "stubs/tconnect/tconnect_layout.h"
#include "stubs/tconnect/tconnect_record_types.h"

using TConCategoryBuffer = std::array<uint8_t, tcon::category::kSize>;
using TConTransactionBuffer = std::array<uint8_t, tcon::transaction::kSize>;
using TConAccountBuffer = std::array<uint8_t, tcon::account::kSize>;
using TConLoanBuffer = std::array<uint8_t, tcon::loan::kSize>;
using TConHoldingBuffer = std::array<uint8_t, tcon::holding::kSize>;
using TConSecurityTypeBuffer = std::array<uint8_t, tcon::security_type::kSize>;
using TConValueRequest = std::array<uint8_t, tcon::value_request::kSize>;

TConCategory DecodeCategory(const TConCategoryBuffer& buffer);
TConTransaction DecodeTransaction(const TConTransactionBuffer& buffer);
TConAccount DecodeAccount(const TConAccountBuffer& buffer);
TConLoan DecodeLoan(const TConLoanBuffer& buffer);
TConHolding DecodeHolding(const TConHoldingBuffer& buffer);
TConSecurityType DecodeSecurityType(const TConSecurityTypeBuffer& buffer);

// A request for a figure of an account's security (0: its cash) as of a
// day; its answer is cleared.
TConValueRequest MakeValueRequest(int day, int month, int year, uint16_t account, uint32_t security);
double ValueAnswer(const TConValueRequest& request);
