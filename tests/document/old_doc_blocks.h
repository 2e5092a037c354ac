#pragma once
// Document blocks of every version (1-6), written field by field as the
// program of that version wrote them, from the lists of a source plan and the
// settings and references given here. The tests read them into a document;
// the fuzz seeds can use them too.

#include <array>
#include <cstdint>
#include <string>

#include "core/archive_block.h"
#include "document/moxdoc.h"
#include "platform/base/archive.h"

struct OldDocFields {
    // The one-mix flag is written twice; the second is the one that counts.
    uint32_t firstMix = 1;
    uint32_t secondMix = 1;
    uint32_t sell = 1;
    uint32_t foreign = 1;
    std::string linkedFile = "C:\\Finance\\family.dat";
    // What the references name (FieldsOf takes the source plan's own).
    const CObject* retirementGoal = nullptr;
    const CObject* cppSelf = nullptr;
    const CObject* cppSpouse = nullptr;
    // Version 1 only: the two pension references that follow the CPP benefits.
    std::array<const CObject*, 2> pensions{};
    const CObject* livingBefore = nullptr;
    const CObject* livingAfter = nullptr;
    std::array<const CObject*, 3> legacy{};
    const CObject* fpiInfo = nullptr;
    double droppedAmount = 1234.5;
    double retirementFactor = 0.9;
    double sweep = 0.25;
    uint32_t rapido = 1;
    double survivorFactor = 0.7;
    CSDate lastImport = CSDate(2025, 10);
    uint16_t reminderMonths = 3;
    uint32_t maySwitch = 1;
    uint32_t suggestedSource = 0;
    uint32_t autoUpdate = 1;
    double firstRrspLimit = 18000.0;
};

// The source plan's retirement goal, CPP benefits and rough living expenses.
inline OldDocFields FieldsOf(CMoxDoc& source) {
    OldDocFields fields;
    fields.retirementGoal = source.GetRetirementGoal();
    fields.cppSelf = source.GetCppBenefitsSelf();
    fields.cppSpouse = source.GetCppBenefitsSpouse();
    fields.livingBefore = source.GetLivingExpenses();
    fields.livingAfter = source.GetLivingExpensesAfter();
    return fields;
}

inline void WriteDocumentBlock(CArchive& ar, uint8_t version, CMoxDoc& source, const OldDocFields& f) {
    CArchiveBlock block(ar, version, RUNTIME_CLASS(CMoxDoc));
    source.GetInfo().Serialize(ar);
    source.GetNamedRates().GetRates().Serialize(ar);
    source.GetTaxInfo(true, TaxPeriod::BeforeRetirement).Serialize(ar);
    source.GetTaxInfo(true, TaxPeriod::InRetirement).Serialize(ar);
    source.GetTaxInfo(false, TaxPeriod::BeforeRetirement).Serialize(ar);
    source.GetTaxInfo(false, TaxPeriod::InRetirement).Serialize(ar);
    ar << f.firstMix << f.linkedFile;
    ar.WriteObject(f.retirementGoal);
    ar.WriteObject(f.cppSelf);
    ar.WriteObject(f.cppSpouse);
    if (version == 1)
        for (const CObject* pension : f.pensions) ar.WriteObject(pension);
    ar << f.secondMix << f.sell << f.foreign;
    ar.WriteObject(f.livingBefore);
    ar.WriteObject(f.livingAfter);
    if (version <= 5) ar << f.droppedAmount;
    if (version >= 2) {
        ar << f.retirementFactor << f.sweep;
        for (const CObject* investment : f.legacy) ar.WriteObject(investment);
        ar << f.rapido << f.survivorFactor << f.lastImport << f.reminderMonths << f.maySwitch;
    }
    if (version >= 3) ar.WriteObject(f.fpiInfo);
    if (version >= 4) ar << f.suggestedSource;
    if (version >= 5) ar << f.autoUpdate;
    CRrspLimitInfo yours;
    yours.SetStartingLimit(f.firstRrspLimit);
    yours.Serialize(ar);
    source.GetTaxSettings().GetRrspLimitInfo(false).Serialize(ar);
    source.GetObjectLists().goals.Serialize(ar);
    source.GetPortfolioList().Serialize(ar);
    if (version >= 3) {
        source.GetAccountList().Serialize(ar);
        source.GetOnlineAccessList().Serialize(ar);
        source.GetInvestPerforms().Serialize(ar);
    }
    source.GetAssetList().Serialize(ar);
    source.GetInvestmentList().Serialize(ar);
    source.GetLoanList().Serialize(ar);
    source.GetIncomeList().Serialize(ar);
    source.GetExpenseArray().Serialize(ar);
    source.GetHomeList().Serialize(ar);
    source.GetAssetClasses().Serialize(ar);
    source.GetDeskTops().Serialize(ar);
    if (version >= 2) {
        source.GetObjectLists().pensions.Serialize(ar);
        source.GetDependents().Serialize(ar);
        source.GetObjectLists().insurancePolicies.Serialize(ar);
        source.GetObjectLists().insInfos.Serialize(ar);
    }
}
