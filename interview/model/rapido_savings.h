#pragma once
// What the RapidoPlan savings page reads from and stores into the plan's
// three RapidoPlan accounts: the first person's and the spouse's
// tax-deferred account (each with a yearly contribution as a share of the
// owner's salaries) and the taxable account (a share of every salary or a
// flat amount), each with the current value of its investment. The figures
// come from each account's latest source and its first investment.
//
// A figure is stored only when it changed; the object it is stored into is
// then in use exactly when the figure is not 0, and every account follows
// its source, or else its investment.

#include <cstdint>

#include "core/cell.h"

class CAccount;
class CMoxDoc;

struct RapidoAccounts {
    CAccount* yours = nullptr;
    CAccount* spouse = nullptr;  // only with a spouse
    CAccount* taxable = nullptr;
};

struct RapidoSavings {
    CCell yourPercent;  // fractions
    CCell spousePercent;
    uint32_t taxableMode = 0;  // 0 a share of both salaries, 1 an amount
    CCell taxablePercent;
    CCell taxableAmount;
    CCell yourValue;  // as held: above the pages' largest amount too
    CCell spouseValue;
    CCell taxableValue;
};

constexpr uint32_t kTaxableByPercent = 0;
constexpr uint32_t kTaxableByAmount = 1;

// Among the accounts (kinds {0, 1, 14, 104}): the first tax-deferred
// account of each person and the first taxable account; null when missing.
RapidoAccounts FindRapidoAccounts(CMoxDoc& doc, bool hasSpouse);
RapidoSavings LoadRapidoSavings(const RapidoAccounts& accounts);
// The highest share a person's contribution may take: its plan's percentage
// limit, else 100 %.
CCell ContributionUpperBound(const CAccount* account);
void StoreRapidoSavings(CMoxDoc& doc, const RapidoAccounts& accounts, const RapidoSavings& values);
