#include "interview/page_tables.h"

namespace {

// The classes the tables name, by name alone: each is resolved when its row
// is used, so the tables need none of them to exist yet.
#define MOX_NAMED_CLASS(name) const CRuntimeClass k##name{#name, 0xFFFF, nullptr, nullptr};
// Covers and worksheet windows of the notebook.
MOX_NAMED_CLASS(CCoverFrontDlg)
MOX_NAMED_CLASS(CCoverBackDlg)
MOX_NAMED_CLASS(CIntroWnd)
MOX_NAMED_CLASS(CPersonalWnd)
MOX_NAMED_CLASS(CJobsWnd)
MOX_NAMED_CLASS(CEconomyWnd)
MOX_NAMED_CLASS(CSavingsWnd)
MOX_NAMED_CLASS(CAssetWnd)
MOX_NAMED_CLASS(CLiabilityWnd)
MOX_NAMED_CLASS(CExpensesWnd)
MOX_NAMED_CLASS(CBenefitsWnd)
MOX_NAMED_CLASS(CPlanRORWnd)
MOX_NAMED_CLASS(CStatusWnd)
MOX_NAMED_CLASS(CActionWnd)
MOX_NAMED_CLASS(CWebWnd)
// Pages of the sections.
MOX_NAMED_CLASS(CBitmapPageDlg)
MOX_NAMED_CLASS(CIntroChoosePlanDlg)
MOX_NAMED_CLASS(CYouInfoDlgC)
MOX_NAMED_CLASS(CPLifeExpDlg)
MOX_NAMED_CLASS(CSpsInfoDlg)
MOX_NAMED_CLASS(CDependentsDlg)
MOX_NAMED_CLASS(CRPSalaryDlg)
MOX_NAMED_CLASS(CJobsDlg)
MOX_NAMED_CLASS(CSpecIncDlg)
MOX_NAMED_CLASS(CRPTaxDlgC)
MOX_NAMED_CLASS(CTaxesDlgCan)
MOX_NAMED_CLASS(CTaxesP3Dlg)
MOX_NAMED_CLASS(CCppTaxesDlg)
MOX_NAMED_CLASS(CInflationDlg)
MOX_NAMED_CLASS(CRPSavDlg)
MOX_NAMED_CLASS(CRrspLimDlg)
MOX_NAMED_CLASS(CRrspLimDlgS)
MOX_NAMED_CLASS(CAcctsDlg)
MOX_NAMED_CLASS(CInvestSummaryDlg)
MOX_NAMED_CLASS(CHomesDlg)
MOX_NAMED_CLASS(CInsPolicyDlg)
MOX_NAMED_CLASS(CStockDlg)
MOX_NAMED_CLASS(CAssetsDlg)
MOX_NAMED_CLASS(CLiabilityDlg)
MOX_NAMED_CLASS(CRPExpDlg)
MOX_NAMED_CLASS(CLivingExpDlg)
MOX_NAMED_CLASS(CLivingExpGphDlg)
MOX_NAMED_CLASS(CEducationExpDlg)
MOX_NAMED_CLASS(CSpecExpDlg)
MOX_NAMED_CLASS(CRPPensionDlg)
MOX_NAMED_CLASS(CRPCppOasDlg)
MOX_NAMED_CLASS(CCppBMthdDlg)
MOX_NAMED_CLASS(CCppBenDlg)
MOX_NAMED_CLASS(CCppBAdjDlg)
MOX_NAMED_CLASS(COasBAdjDlg)
MOX_NAMED_CLASS(CRBPensionDlg)
MOX_NAMED_CLASS(CRPRetDlg)
MOX_NAMED_CLASS(CRtnAssetAlloc1Dlg)
MOX_NAMED_CLASS(CRtnAssetAlloc2Dlg)
MOX_NAMED_CLASS(CRtnAssetAlloc3Dlg)
MOX_NAMED_CLASS(CRtnPlannedDlg)
MOX_NAMED_CLASS(CRes1stGlanceDlg)
MOX_NAMED_CLASS(CResAssumptionsDlg)
MOX_NAMED_CLASS(CResultsDlg)
MOX_NAMED_CLASS(CSDRegDlg)
MOX_NAMED_CLASS(CActReviewDlg)
MOX_NAMED_CLASS(CActionStepsDlg)
MOX_NAMED_CLASS(CInsNeedsBookDlg)
MOX_NAMED_CLASS(CActPrintPlanDlg)
MOX_NAMED_CLASS(CLastPageDlg)
MOX_NAMED_CLASS(CWebDlg0)
#undef MOX_NAMED_CLASS

constexpr TabEntry Tab(WORD captionId, WORD pageId) { return {kTabRowIsTab, captionId, pageId, nullptr, 0, 0, 0}; }
constexpr TabEntry Placeholder() { return {kPlaceholderTabFlags, 0, 0, nullptr, 0, 0, 0}; }
constexpr TabEntry Page(const CRuntimeClass& pageClass, WORD pageId, DWORD parameter = 0) {
    return {kTabRowIsPage, 0, pageId, &pageClass, 0, parameter, 0};
}
constexpr TabEntry About(WORD templateId, WORD pageId = kAboutPageId) {
    return Page(kCBitmapPageDlg, pageId, AboutTemplate(templateId));
}
constexpr TabEntry Cover(const CRuntimeClass& pageClass) { return {kTabRowHidden, 0, 0, &pageClass, 0, 0, 0}; }
constexpr TabEntry Section(WORD captionId, const CRuntimeClass& window, NotebookSection section, WORD pageId) {
    return {kTabRowIsTab, captionId, pageId, &window, 0, static_cast<DWORD>(section), 0};
}
constexpr TabEntry kEnd{};

const TabEntry kIntroduction[] = {
    Placeholder(),
    Placeholder(),
    Tab(6753, 2),  // "Welcome"
    About(8006, 65),
    Tab(6727, 3),  // "Planning Steps"
    About(3050, 67),
    Tab(6697, 4),  // "Choosing a Plan"
    Page(kCIntroChoosePlanDlg, 66),
    kEnd,
};
const TabEntry kPersonal[] = {
    Placeholder(),
    Tab(6687, 57),  // "About"
    About(8028),
    Tab(6691, 5),  // "You"
    Page(kCYouInfoDlgC, 68, PageVariant(1)),
    Page(kCPLifeExpDlg, 69),
    Page(kCYouInfoDlgC, 125),
    Tab(6692, 6),  // "Spouse"
    Page(kCSpsInfoDlg, 70, PageVariant(1)),
    Page(kCPLifeExpDlg, 71, PageVariant(1)),
    Page(kCSpsInfoDlg, 126),
    Tab(6701, 7),  // "Children"
    Page(kCDependentsDlg, 72),
    kEnd,
};

const TabEntry kIncome[] = {
    Placeholder(),
    Tab(6886, 48),  // "Salary"
    Page(kCRPSalaryDlg, 127),
    Tab(6687, 59),  // "About"
    About(3006),
    Tab(6718, 8),  // "Salaries"
    Page(kCJobsDlg, 73),
    Tab(6744, 9),  // "Special Income"
    Page(kCSpecIncDlg, 74),
    kEnd,
};

const TabEntry kTaxesAndInflation[] = {
    Tab(6885, 49),  // "Tax && Inflation"
    Page(kCRPTaxDlgC, 128),
    Tab(6687, 58),  // "About"
    About(8030),
    Tab(6708, 10),  // "Income Taxes"
    Page(kCTaxesDlgCan, 75),
    Page(kCTaxesP3Dlg, 76),
    Tab(50049, 12),  // "CPP and EI"
    Page(kCCppTaxesDlg, 77),
    Tab(6709, 15),  // "Inflation"
    Page(kCInflationDlg, 87),
    kEnd,
};

const TabEntry kSavings[] = {
    Placeholder(),
    Tab(6881, 52),  // "Savings Plans"
    Page(kCRPSavDlg, 131),
    Tab(6687, 60),  // "About"
    About(8032),
    Tab(50104, 13),  // "RRSP Limit"
    Page(kCRrspLimDlg, 78),
    Page(kCRrspLimDlgS, 79),
    Tab(6974, 17),  // "Accounts"
    Page(kCAcctsDlg, 89),
    Tab(6973, 20),  // "Summary"
    Page(kCInvestSummaryDlg, 92),
    kEnd,
};

const TabEntry kAssets[] = {
    Placeholder(),
    Tab(6687, 1),  // "About"
    About(8018),
    Tab(6704, 21),  // "Homes"
    Page(kCHomesDlg, 93),
    Tab(6721, 22),  // "Life Insurance"
    Page(kCInsPolicyDlg, 94),
    Tab(50200, 27),  // "Stock Options"
    Page(kCStockDlg, 85),
    Tab(6742, 23),  // "Special Assets"
    Page(kCAssetsDlg, 95),
    kEnd,
};

const TabEntry kLoans[] = {
    Placeholder(),
    Placeholder(),
    Placeholder(),
    Tab(6687, 1),  // "About"
    About(8051),
    Tab(6720, 24),  // "Loans"
    Page(kCLiabilityDlg, 96),
    kEnd,
};

const TabEntry kExpenses[] = {
    Tab(6879, 50),  // "Living Expenses" (RapidoPlan)
    Page(kCRPExpDlg, 129),
    Tab(6687, 61),  // "About"
    About(8050),
    Tab(6722, 25),  // "Living Expenses"
    Page(kCLivingExpDlg, 97),
    Page(kCLivingExpGphDlg, 97),
    Tab(50052, 26),  // "Education Expen."
    Page(kCEducationExpDlg, 98),
    Tab(6743, 29),  // "Special Expenses"
    Page(kCSpecExpDlg, 100),
    kEnd,
};

const TabEntry kRetirementBenefits[] = {
    Tab(6930, 55),  // "Pensions" (RapidoPlan)
    Page(kCRPPensionDlg, 134),
    Tab(50250, 54),  // "CPP/OAS" (RapidoPlan)
    Page(kCRPCppOasDlg, 133),
    Tab(6687, 62),  // "About"
    About(8054),
    Tab(50121, 14),  // "CPP/OAS"
    Page(kCCppBMthdDlg, 83),
    Page(kCCppBenDlg, 80),
    Page(kCCppBenDlg, 81, PageVariant(1)),
    Page(kCCppBAdjDlg, 82),
    Page(kCOasBAdjDlg, 84),
    Tab(6740, 31),  // "Pensions"
    Page(kCRBPensionDlg, 104),
    kEnd,
};

const TabEntry kReturn[] = {
    Tab(6737, 56),  // "Risk && Return" (RapidoPlan)
    Page(kCRPRetDlg, 135),
    Tab(6687, 63),  // "About"
    About(3018),
    Tab(6737, 32),  // "Risk && Return"
    Page(kCRtnAssetAlloc1Dlg, 105),
    Page(kCRtnAssetAlloc2Dlg, 106),
    Page(kCRtnAssetAlloc3Dlg, 106),
    Tab(6730, 33),  // "Before Retirement"
    Page(kCRtnPlannedDlg, 107),
    Tab(6729, 34),  // "After Retirement"
    Page(kCRtnPlannedDlg, 108, PageVariant(1)),
    kEnd,
};

const TabEntry kResults[] = {
    Tab(6687, 1),  // "About"
    About(3017),
    Tab(6738, 35),  // "First Glance"
    Page(kCRes1stGlanceDlg, 109),
    Tab(6694, 36),  // "Assumptions"
    Page(kCResAssumptionsDlg, 110),
    Tab(6745, 38),  // "Forecasts"
    Page(kCResultsDlg, 112),
    Tab(6690, 39),  // "What If"
    Page(kCSDRegDlg, 113),
    kEnd,
};

// The Summary and Action Steps pages make themselves from their own
// templates (3031, 3027); the rows need not carry them.
const TabEntry kActionPlan[] = {
    Tab(6687, 1),  // "About"
    About(3001),
    About(8057),
    Tab(6751, 40),  // "Summary"
    Page(kCActReviewDlg, 114),
    Tab(6688, 41),  // "Action Steps"
    Page(kCActionStepsDlg, 115),
    Tab(6713, 42),  // "Insurance Needs"
    Page(kCInsNeedsBookDlg, 116),
    Tab(6731, 44),  // "Print Plan"
    Page(kCActPrintPlanDlg, 122),
    Page(kCLastPageDlg, 123),
    kEnd,
};

const TabEntry kWebLinks[] = {
    Placeholder(),      Placeholder(), Placeholder(), Tab(50214, 28),  // "Web Links"
    Page(kCWebDlg0, 0), kEnd,
};

const TabEntry kNotebook[] = {
    Cover(kCCoverFrontDlg),
    Section(6717, kCIntroWnd, NotebookSection::Introduction, 136),
    Section(6725, kCPersonalWnd, NotebookSection::Personal, 137),
    Section(6707, kCJobsWnd, NotebookSection::Income, 138),
    Section(6702, kCEconomyWnd, NotebookSection::TaxesAndInflation, 139),
    Section(6739, kCSavingsWnd, NotebookSection::Savings, 140),
    Section(6693, kCAssetWnd, NotebookSection::Assets, 141),
    Section(6720, kCLiabilityWnd, NotebookSection::Loans, 142),
    Section(6703, kCExpensesWnd, NotebookSection::Expenses, 143),
    Section(6696, kCBenefitsWnd, NotebookSection::RetirementBenefits, 144),
    Section(6726, kCPlanRORWnd, NotebookSection::Return, 145),
    Section(6728, kCStatusWnd, NotebookSection::Results, 146),
    Section(6689, kCActionWnd, NotebookSection::ActionPlan, 148),
    Section(50214, kCWebWnd, NotebookSection::WebLinks, 149),
    Cover(kCCoverBackDlg),
    kEnd,
};

// In the order of NotebookSection.
const TabEntry* const kSectionTables[kNotebookSectionCount] = {
    kIntroduction, kPersonal,           kIncome, kTaxesAndInflation, kSavings,    kAssets,   kLoans,
    kExpenses,     kRetirementBenefits, kReturn, kResults,           kActionPlan, kWebLinks,
};

// Option bit 0 is set in every table; the notebook's tabs are 42 dialog
// units, a worksheet's take the strip's own size.
constexpr TabLayoutRecord kNotebookLayout{1, 0, 42, 0};
constexpr TabLayoutRecord kSectionLayout{1, 0, 0, 0};

}  // namespace

const TabEntry* GetNotebookTable() { return kNotebook; }

const TabLayoutRecord* GetNotebookLayout() { return &kNotebookLayout; }

const TabEntry* GetSectionTable(NotebookSection section) {
    const auto index = static_cast<DWORD>(section);
    return index < kNotebookSectionCount ? kSectionTables[index] : nullptr;
}

const TabLayoutRecord* GetSectionLayout() { return &kSectionLayout; }

const TabEntry* GetSectionTableOfRow(const TabEntry& notebookRow) {
    if (!(notebookRow.flags & kTabRowIsTab)) return nullptr;
    return GetSectionTable(static_cast<NotebookSection>(notebookRow.value));
}
