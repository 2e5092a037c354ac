/*
 * Keeps one investment position consistent while it is edited, saved and reported, and totals or
 * counts the positions in a list. Setters store a value only when it differs, then mark either the
 * holding's portfolio or the current plan's views. Security type and asset class constrain each
 * other, so changing one may replace the other through the three static class tables. An account
 * change can also move the holding, by way of MoveToPortfolio, which rewrites the first share
 * entry that GetPortfolio reads. Portfolio rules and report rows take the plan's portfolios from
 * the current plan document.
 */
#include "plan/investment.h"

#include <algorithm>
#include <initializer_list>

#include "core/app_constants.h"
#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "core/report_def.h"
#include "core/store_if_changed.h"
#include "core/string_db.h"
#include "plan/account.h"
#include "plan/plan_document.h"
#include "plan/report_texts.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CInvestment, CModelObj, CInvestment::kSchema)
IMPLEMENT_SERIAL(CInvestmentA, CGenPtrA, CInvestmentA::kSchema)

namespace {

// Database texts of the report rows.
constexpr uint32_t kNameWithSymbolId = 16;  // "%1 (%2)"
constexpr uint32_t kOldValueLeadId = 615;
constexpr uint32_t kOldValueAdviceId = 268;  // name, value date
constexpr uint32_t kNoBasisLeadId = 616;
constexpr uint32_t kNoBasisAdviceId = 288;  // name
constexpr uint32_t kNoBasisUnnamedId = 289;

constexpr int kMonthsBeforeValueIsOld = 12;

bool ClassIn(AssetClassRef assetClass, std::initializer_list<int16_t> classes) {
    return std::find(classes.begin(), classes.end(), assetClass.GetRaw()) != classes.end();
}

// Accepts null, so callers can pass GetPortfolio() straight in even when the share is empty.
void MarkGeneratorDirty(CEffGen* generator) {
    if (generator != nullptr) generator->MarkDirty(CEffGen::kFlagRebuild);
}

bool IsTaxablePortfolio(CPlanDocument& doc, const CEffGen* portfolio) {
    using Port = CPlanDocument::TaxablePort;
    // Null is turned away first, so that it cannot match a taxable slot for which the document
    // returns null.
    if (portfolio == nullptr) return false;
    for (Port port : {Port::Self, Port::Spouse, Port::Joint})
        if (doc.GetTaxablePort(port) == portfolio) return true;
    return false;
}

}  // namespace

// The report flag keeps its initializer of 1, so AddReportRows leaves out the detail row until the
// flag is set to 0.
CInvestment::CInvestment() : m_valueDate(TodaySDate()) {}

CInvestment::CInvestment(const std::string& name, CEffGen* portfolio)
    : m_name(name), m_valueDate(TodaySDate()), m_reportFlag(0) {
    m_share.Add(100, portfolio);
}

void CInvestment::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CInvestment));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        // The order is the file format and has to match the reads below. Fields after the import
        // key are absent from version 1 blocks, which is why the loading branch splits there.
        ar << m_name << m_value.Get() << m_costBasis.Get();
        SerializeAssetClassRef(ar, m_assetClass);
        m_share.Serialize(ar);
        ar << m_symbol << m_valueDate << m_importKey << m_securityType;
        ar.WriteObject(m_account);
        ar << m_text2 << m_amount2.Get() << m_reportFlag;
        return;
    }
    double value = 0.0;
    double basis = 0.0;
    ar >> m_name >> value >> basis;
    m_value = value;
    m_costBasis = basis;
    SerializeAssetClassRef(ar, m_assetClass);
    m_share.Serialize(ar);
    // The share names the portfolios whose setters mark them dirty.
    m_share.CheckGenerators();
    ar >> m_symbol >> m_valueDate >> m_importKey;
    if (block.GetVersion() < 2) {
        // The built-in classes were numbered one further down.
        switch (m_assetClass.GetRaw()) {
        // Each stored class is mapped once: -6 becomes -5 and is not carried on to -4.
        case -6: m_assetClass = AssetClassRef(-5); break;
        case -5: m_assetClass = AssetClassRef(-4); break;
        case -4: m_assetClass = AssetClassRef(0); break;
        default: break;
        }
        // Has to follow the renumbering: a stored -5 is now -4 and gives type 4, while the
        // unmapped -5 would give type 1.
        m_securityType = TypeOfClass(m_assetClass);
        m_account = nullptr;
        m_text2.clear();
        m_amount2 = 0.0;
        m_reportFlag = 0;
        return;
    }
    ar >> m_securityType;
    // The type indexes the application's list of investment types.
    if (m_securityType < 0 || m_securityType >= kTypeCount) throw CArchiveException(CArchiveException::generic);
    m_account = static_cast<CAccount*>(ar.ReadObject(RUNTIME_CLASS(CAccount)));
    double amount2 = 0.0;
    ar >> m_text2 >> amount2 >> m_reportFlag;
    m_amount2 = amount2;
}

CEffGen* CInvestment::GetPortfolio() const { return m_share.GetCount() > 0 ? m_share.GetGenerator(0) : nullptr; }

void CInvestment::MarkPortfolioDirty() const { MarkGeneratorDirty(GetPortfolio()); }

// The holding keeps no pointer to its plan, so the flag goes to whichever plan is current; with
// none, nothing is marked.
void CInvestment::MarkViewsDirty() const {
    if (CPlanContext* plan = CurrentPlan()) plan->SetDirty(kDirtyViews);
}

void CInvestment::SetInUse(uint32_t inUse) {
    if (inUse == GetInUse()) return;
    CModelObj::SetInUse(inUse);
    MarkPortfolioDirty();
}

bool CInvestment::SetName(const std::string& name) {
    if (!StoreIfChanged(m_name, name)) return false;
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetSymbol(const std::string& symbol) {
    if (!StoreIfChanged(m_symbol, symbol)) return false;
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetImportKey(const std::string& key) {
    if (!StoreIfChanged(m_importKey, key)) return false;
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetText2(const std::string& text) {
    if (!StoreIfChanged(m_text2, text)) return false;
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetAmount2(CCell amount) {
    if (!StoreIfChanged(m_amount2, amount)) return false;
    MarkViewsDirty();
    return true;
}

// The flag only decides whether the detail row is printed, so the views are marked and no
// portfolio is rebuilt.
bool CInvestment::SetReportFlag(uint32_t flag) {
    if (!StoreIfChanged(m_reportFlag, flag)) return false;
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetValue(CCell value) {
    if (!StoreIfChanged(m_value, value)) return false;
    MarkPortfolioDirty();
    return true;
}

bool CInvestment::SetCostBasis(CCell basis) {
    if (!StoreIfChanged(m_costBasis, basis)) return false;
    MarkPortfolioDirty();
    return true;
}

// Compares the stored form, not the resolved month, so replacing one raw form by another counts as
// a change even if both resolve alike.
bool CInvestment::SetValueDate(CSDate date) {
    if (date.GetRaw() == m_valueDate.GetRaw()) return false;
    m_valueDate = date;
    MarkPortfolioDirty();
    return true;
}

bool CInvestment::SetAssetClass(AssetClassRef assetClass) {
    if (!StoreIfChanged(m_assetClass, assetClass)) return false;
    // A type 4 holding given class -3 becomes type 2, whereas class 0 leaves it at type 4. The
    // catch-all type accepts every class and so stays as it is.
    if (!IsClassAllowed(m_securityType, m_assetClass)) m_securityType = TypeOfClass(m_assetClass);
    MarkPortfolioDirty();
    return true;
}

bool CInvestment::SetSecurityType(int16_t type) {
    if (!StoreIfChanged(m_securityType, type)) return false;
    // Going from type 4 with class -4 to type 1 turns the class into -1; a class of 0 would be
    // kept, since every type allows it.
    if (!IsClassAllowed(m_securityType, m_assetClass)) m_assetClass = DefaultClassOf(m_securityType);
    MarkViewsDirty();
    return true;
}

bool CInvestment::SetSecurityTypeByName(const std::string& name) {
    int16_t type = kCatchAllType;
    if (const CAppConstants* constants = GetAppConstants()) {
        const auto& types = constants->GetInvestmentTypes();
        const auto found = std::find(types.begin(), types.end(), name);
        // A name found at index 9 or beyond also falls back to the catch-all, which keeps the type
        // within the range that loading accepts.
        if (found != types.end() && found - types.begin() < kTypeCount)
            type = static_cast<int16_t>(found - types.begin());
    }
    return SetSecurityType(type);
}

// The portfolio is marked here because no move follows when the account is null or already targets
// the same portfolio. A null account only unlinks the holding and leaves it where it is.
bool CInvestment::SetPort(CAccount* account) {
    if (account == m_account) return false;
    m_account = account;
    MarkPortfolioDirty();
    if (account != nullptr) {
        CEffGen* target = account->GetTargetPortfolio();
        if (target != GetPortfolio()) MoveToPortfolio(target);
    }
    return true;
}

bool CInvestment::MoveToPortfolio(CEffGen* portfolio) {
    CEffGen* old = GetPortfolio();
    // The count matters for null: an empty share also reports a null portfolio, and asking for
    // null must still add the entry.
    if (portfolio == old && m_share.GetCount() > 0) return false;
    // Both sides need a rebuild, as one loses the holding from its sum and the other gains it.
    MarkGeneratorDirty(old);
    MarkGeneratorDirty(portfolio);
    if (m_share.GetCount() == 0)
        m_share.Add(100, portfolio);
    else
        m_share.At(0).object = portfolio;
    return true;
}

// Without a current plan document there are no portfolios to compare with, so the answer is no.
// The spouse's tax-deferred portfolio counts for type 7 only while the plan has a spouse.
bool CInvestment::CanBeHeldIn(const CEffGen* portfolio) const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return false;
    if (m_securityType == kTaxableOnlyType) return IsTaxablePortfolio(*doc, portfolio);
    if (m_securityType == kTaxDeferredOnlyType)
        return portfolio != nullptr &&
               (portfolio == doc->GetTaxDefPort(false) || (PlanHasSpouse() && portfolio == doc->GetTaxDefPort(true)));
    return PlanHasSpouse() || portfolio != doc->GetTaxDefPort(true);
}

CEffGen* CInvestment::GetDefaultPortfolio() const {
    CPlanDocument* doc = CurrentPlanDocument();
    if (doc == nullptr) return nullptr;
    if (m_securityType == kTaxDeferredOnlyType) return doc->GetTaxDefPort(false);
    // The joint portfolio is one of the three taxable ones, so this default also meets the rule
    // for type 3.
    return doc->GetTaxablePort(CPlanDocument::TaxablePort::Joint);
}

bool CInvestment::IsClassAllowed(int16_t type, AssetClassRef assetClass) {
    switch (type) {
    case 1: return ClassIn(assetClass, {-1, -5, -2, 0});
    case 2:
    case 3: return ClassIn(assetClass, {-3, 0});
    case 4:
    case 5:
    case 6: return ClassIn(assetClass, {-4, 0});
    default: return true;
    }
}

// Each default must stay in the list IsClassAllowed has for the same type, or SetSecurityType
// would store a pair that is not allowed.
AssetClassRef CInvestment::DefaultClassOf(int16_t type) {
    switch (type) {
    case 1: return AssetClassRef(-1);
    case 2:
    case 3: return AssetClassRef(-3);
    case 4:
    case 5:
    case 6: return AssetClassRef(-4);
    default: return AssetClassRef(0);
    }
}

// Where several types share a class the lowest is chosen: -3 gives 2, not 3, and -4 gives 4, not 5
// or 6. A round trip from type 6 through its default class therefore ends at type 4.
int16_t CInvestment::TypeOfClass(AssetClassRef assetClass) {
    switch (assetClass.GetRaw()) {
    case -5:
    case -2:
    case -1: return 1;
    case -4: return 4;
    case -3: return 2;
    // Every other class (0, the plan's own) fits only the catch-all.
    default: return kCatchAllType;
    }
}

void CInvestment::AddReportRows(CReportDef& report) {
    // The detail bit governs the advice too: without it nothing is written, even if the advice bit
    // is set. The report flag, by contrast, hides only the detail row.
    if (!report.TestBuildFlags(kReportDetailRows)) return;
    CPlanDocument* doc = CurrentPlanDocument();
    const bool rapido = doc != nullptr && doc->IsRapidoPlan();
    const std::string className = doc != nullptr ? doc->GetAssetClassName(m_assetClass) : std::string();
    if (m_reportFlag == 0) {
        report.NewRow(kRowDetail);
        if (m_symbol.empty())
            report.AddTextCell(m_name);
        else
            report.AddDbFormatCell(kNameWithSymbolId, {m_name, m_symbol});
        report.AddMoneyCell(m_value.Get(), true, 0, false);
        report.AddDbTextCell(report_text::kNoValue);
        if (!rapido) {
            report.AddMoneyCell(m_costBasis.Get(), true, 0, false);
            report.AddTextCell(FormatSDate(m_valueDate));
        }
        report.AddTextCell(className);
    }
    if (!report.TestBuildFlags(kReportAdvice)) return;
    // The comparison is strict: in June 2024 a value dated June 2023 passes, and one dated May
    // 2023 gets the advice.
    if (m_valueDate.Resolve() < TodaySDate().MinusMonths(kMonthsBeforeValueIsOld)) {
        report.AddBlueTextRow(kOldValueLeadId);
        report.AddDbFormatRow(kOldValueAdviceId, {m_name, FormatSDate(m_valueDate)});
    }
    // A value of 5,000 with a basis of 0 is reported in a taxable portfolio but not in a
    // tax-deferred one.
    if (!rapido && doc != nullptr && m_value > 0.0 && m_costBasis <= 0.0 && IsTaxablePortfolio(*doc, GetPortfolio())) {
        report.AddBlueTextRow(kNoBasisLeadId);
        if (m_name.empty())
            report.AddDbTextRow(kNoBasisUnnamedId);
        else
            report.AddDbFormatRow(kNoBasisAdviceId, {m_name});
    }
}

CCell CInvestmentA::TotalIncludedValue() const {
    CCell total;
    for (int i = 0; i < GetSize(); ++i)
        if (const CInvestment* holding = GetInvestment(i); holding != nullptr && holding->IsInUse())
            total += holding->GetValue();
    return total;
}

// Counts holdings whether or not they are in use, unlike TotalIncludedValue. A null portfolio
// counts the holdings that have none.
int CInvestmentA::CountInPortfolio(const CEffGen* portfolio) const {
    int count = 0;
    for (int i = 0; i < GetSize(); ++i)
        if (const CInvestment* holding = GetInvestment(i); holding != nullptr && holding->GetPortfolio() == portfolio)
            ++count;
    return count;
}

// The handler spans the whole body, so a failed read, a wrong element class or an error on closing
// the block empties the list being loaded. A failed store leaves the list intact, and both cases
// rethrow.
void CInvestmentA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CInvestmentA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CInvestment));
    block.End();
} catch (...) {
    if (ar.IsLoading()) RemoveAll();
    throw;
}
