#pragma once
// Blocks of older versions, written as an older program wrote them, for the
// tests that read them and for the fuzz seeds.

#include <cstdint>
#include <optional>
#include <string>

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "core/indexed_amount.h"
#include "core/percent_array.h"
#include "core/rate_chg_array.h"
#include "plan/asset.h"
#include "plan/employer_match.h"
#include "plan/expense.h"
#include "plan/fin_obj.h"
#include "plan/income.h"
#include "plan/loan.h"
#include "plan/pension.h"
#include "plan/special_income.h"
#include "platform/base/archive.h"

// A financial object of version 1: the generator block, the in-use flag, the
// dates, the two link lists and the whole-years flag; no other date mode.
inline void WriteFinObjVersion1(CArchive& ar, CEffGen& generator, uint32_t inUse, CSDate start, CSDate end,
                                CPercentA& firstLinks, CPercentA& secondLinks, uint32_t wholeYears) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CFinObj));
    generator.Serialize(ar);
    ar << inUse << start << end;
    firstLinks.Serialize(ar);
    secondLinks.Serialize(ar);
    ar << wholeYears;
}

// An expense of version 1: the financial object, the amount and the details,
// no account.
inline void WriteExpenseVersion1(CArchive& ar, CExpense& expense) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CExpense));
    expense.CFinObj::Serialize(ar);
    expense.GetCappedAmt()->Serialize(ar);
    expense.GetDetails().Serialize(ar);
}

// A personal loan of an older version (1-5), or of version 6 with the given
// terms: a future loan from 1/2020 of 8,000 (7,000 as of 6/2023) over five
// years unless told, growing at 2 %, imported as "Imported". Without a rate
// the rate list is empty.
inline void WriteLoanBlock(CArchive& ar, uint8_t version, uint16_t payments, uint16_t compounding,
                           std::optional<double> rate, uint16_t termYears = 5) {
    CLoan loan("Old", CSDate(2020, 1), CSDate(), nullptr, nullptr, CFlagSet::Of({2, 8}));
    CArchiveBlock block(ar, version, RUNTIME_CLASS(CLoan));
    loan.CFinObj::Serialize(ar);
    CRateChgA rates;
    if (rate) rates.SetRateAt(RateChange(CSDate(2020, 1), *rate), nullptr);
    rates.Serialize(ar);
    if (version >= 3)
        CIndexedAmt(8000.0, CSDate(2020, 1), RateSpec(), 0.0, 0.0).Serialize(ar);
    else
        ar << 8000.0;
    ar << 7000.0 << CSDate(2023, 6) << termYears << payments << 150.0 << uint32_t{0} << CSDate() << uint32_t{1};
    if (version >= 2) {
        RateSpec growth(0.02);
        growth.Serialize(ar);
    } else {
        ar << 0.02;
    }
    ar << std::string("Imported");
    if (version >= 4) ar.WriteObject(nullptr);
    if (version >= 5) ar << 0.0;
    ar << compounding;
}

// An income of version 1: the financial-object block, the capped amount, and
// the outflow kinds as one word; no linked account.
inline void WriteIncomeVersion1(CArchive& ar, CIncome& income, uint32_t outflowMask) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CIncome));
    income.CFinObj::Serialize(ar);
    income.GetCappedAmt()->Serialize(ar);
    ar << outflowMask;
}

// A pension of version 1: the income block, the survivor flag and percent.
inline void WritePensionVersion1(CArchive& ar, CPension& pension, uint32_t survivor, uint16_t percent) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CPension));
    pension.CIncome::Serialize(ar);
    ar << survivor << percent;
}

// A special income of version 1 or 2: the income block, the tax-free part
// and one tax rate.
inline void WriteSpecialIncomeOneRate(CArchive& ar, uint8_t version, CSpecialInc& income, CCell taxFree, CCell rate) {
    CArchiveBlock block(ar, version, RUNTIME_CLASS(CSpecialInc));
    income.CIncome::Serialize(ar);
    ar << taxFree << rate;
}

// An employer match of version 1: the income block, the match percent and a
// cap percent.
inline void WriteEmployerMatchVersion1(CArchive& ar, CEmployerMatch& match, CCell matchPercent, CCell capPercent) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CEmployerMatch));
    match.CIncome::Serialize(ar);
    ar << matchPercent << capPercent;
}

// An asset of version 1, 2 or a later one (4) holding the fields of asset and
// the stored disposition: version 1 a financial-object block and no child
// indexes; versions 1-2 a real after the loans; version 4 a word after the
// fields that the reader skips.
inline void WriteAssetBlock(CArchive& ar, uint8_t version, CAsset& asset, uint16_t disposition) {
    CArchiveBlock block(ar, version, RUNTIME_CLASS(CAsset));
    if (version == 1)
        asset.CFinObj::Serialize(ar);
    else
        asset.CSuperFinObj::Serialize(ar);
    CIndexedAmt value = asset.GetValue();
    value.Serialize(ar);
    ar << asset.GetPurchasePrice() << asset.GetCostAdjustment() << asset.GetSellingCostPercent() << disposition
       << uint32_t{asset.IsFuturePurchase() ? 1u : 0u};
    ar.WriteObject(asset.GetFirstLoan());
    ar.WriteObject(asset.GetSecondLoan());
    if (version <= 2) ar << 12345.0;
    ar << asset.GetTaxRateSelf() << asset.GetTaxRateSpouse();
    if (version >= 2) ar << int16_t{0} << int16_t{1};
    if (version >= 4) ar << uint16_t{0xBEEF};
}
