#include "interview/model/rapido_taxes.h"

#include "document/moxdoc.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"

namespace {

CTaxInfo& Before(CMoxDoc& doc, bool firstPerson) { return doc.GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement); }

void SetProvinces(CMoxDoc& doc, bool hasSpouse, uint16_t province) {
    Before(doc, true).SetProvince(province);
    if (hasSpouse) Before(doc, false).SetProvince(province);
}

}  // namespace

RapidoTaxes LoadRapidoTaxes(CMoxDoc& doc, bool hasSpouse) {
    // The brackets the recalculation settles, settled the same way: the
    // page shows what the records will hold.
    doc.GetTaxSettings().SettleBrackets();
    // The province first: a record in estimate mode recomputes its rate for
    // the first region, and the page shows and keeps that rate.
    if (Before(doc, true).GetProvince() >= AppTaxRateTable().GetRegionCount()) SetProvinces(doc, hasSpouse, 0);
    RapidoTaxes values;
    const CTaxInfo& yours = Before(doc, true);
    values.province = yours.GetProvince();
    values.yourRate = yours.GetAverageRate();
    values.yourBracket = yours.GetBracket();
    if (hasSpouse) {
        const CTaxInfo& spouse = Before(doc, false);
        values.spouseRate = spouse.GetAverageRate();
        values.spouseBracket = spouse.GetBracket();
    }
    if (doc.GetNamedRates().GetCount() > 0) values.inflation = doc.GetNamedRates().GetRates().At(0).GetFirst();
    return values;
}

void StoreRapidoTaxes(CMoxDoc& doc, bool hasSpouse, RapidoTaxes& values) {
    const CCell yoursHeld = Before(doc, true).GetAverageRate();
    const CCell spousesHeld = Before(doc, false).GetAverageRate();
    // A rate left as shown is none the user gave: storing it would settle a
    // record that still follows the person's income.
    if (values.yourRate != yoursHeld) Before(doc, true).SetAverageRate(values.yourRate);
    if (hasSpouse && values.spouseRate != spousesHeld) Before(doc, false).SetAverageRate(values.spouseRate);
    if (values.province < AppTaxRateTable().GetRegionCount()) SetProvinces(doc, hasSpouse, values.province);
    // The rate in retirement follows the rate before it as the page changes
    // it; a visit that changes nothing leaves it.
    doc.GetTaxSettings().CarryIntoRetirement(true, yoursHeld);
    if (hasSpouse) doc.GetTaxSettings().CarryIntoRetirement(false, spousesHeld);
    doc.GetNamedRates().SetInflationRate(values.inflation);
    values.yourRate = Before(doc, true).GetAverageRate();
    values.yourBracket = Before(doc, true).GetBracket();
    if (hasSpouse) {
        values.spouseRate = Before(doc, false).GetAverageRate();
        values.spouseBracket = Before(doc, false).GetBracket();
    }
}

CCell StatementRatePercent(uint16_t province, uint16_t bracket) {
    return AppTaxRateTable().GetAverageRatePercent(province, bracket);
}
