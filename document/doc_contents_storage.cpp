// The document block of a plan file: every stored member and list of the
// plan in one fixed order. Version 6 is written; versions 1-5 are read and
// converted. A pointer member is written before the list that also holds its
// object, so the member carries the object's data and the list a reference.

#include <algorithm>
#include <memory>

#include "core/kind_sets.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/retire.h"
#include "platform/base/archive.h"
#include "portfolio/inv_port.h"

namespace {

[[noreturn]] void Damaged() { throw CArchiveException(CArchiveException::generic); }

// A reference to an object of the class (or null); any other class is a
// damaged file (badClass).
template <typename T>
T* ReadReference(CArchive& ar, const CRuntimeClass* runtimeClass) {
    return static_cast<T*>(ar.ReadObject(runtimeClass));
}

// A pointer member read from the file must name an element of its list (or
// nothing, where the plan may lack the object).
void CheckMember(const CGenPtrA& list, const CModelObj* member, bool mayBeNull) {
    if (member == nullptr ? !mayBeNull : list.Find(member) < 0) Damaged();
}

// The objects read only through plain references that no list took, owned
// here from now on: nobody else would ever delete them.
std::vector<std::unique_ptr<CObject>> TakeUnowned(CArchive& ar) {
    std::vector<std::unique_ptr<CObject>> owned;
    for (CObject* object : ar.TakeUnownedObjects()) owned.emplace_back(object);
    return owned;
}

}  // namespace

void CMoxDoc::SerializeContents(CArchive& ar, uint8_t version) {
    ScopedCurrentPlan current(this);
    if (ar.IsStoring()) {
        StoreContents(ar);
        return;
    }
    try {
        // Any other version would leave the plan without its retirement
        // goal and CPP benefits.
        if (version < 1 || version > kContentsVersion) Damaged();
        LoadContents(ar, version);
        // A frame found damaged on closing undoes the load like any error.
        ar.ThrowPendingError();
    } catch (...) {
        // What was read goes: the lists' objects with the lists, then the
        // objects only a plain reference had read, which nobody else holds.
        DeleteContents();
        const auto unowned = TakeUnowned(ar);
        throw;
    }
}

void CMoxDoc::StoreContents(CArchive& ar) {
    m_info.Serialize(ar);
    m_namedRates.GetRates().Serialize(ar);
    m_taxSettings.SerializeTaxInfos(ar);
    ar << m_settings.m_oneInvestmentMix << m_settings.m_linkedDataFile;
    ar.WriteObject(GetRetirementGoal());
    ar.WriteObject(m_objects.cppSelf);
    ar.WriteObject(m_objects.cppSpouse);
    // The one-mix flag is stored twice; a reader keeps the second.
    ar << m_settings.m_oneInvestmentMix << m_settings.m_sellForShortfalls << m_settings.m_foreignContent;
    ar.WriteObject(m_objects.livingBefore);
    ar.WriteObject(m_objects.livingAfter);
    ar << m_settings.m_retirementExpenseFactor << m_settings.m_sweepFraction;
    for (const CInvestment* investment : m_objects.legacyInvestments) ar.WriteObject(investment);
    ar << m_changes.m_rapidoPlan << m_settings.m_survivorExpenseFactor << m_settings.m_lastImportDate
       << m_settings.m_importReminderMonths << m_changes.m_maySwitchToRapidoPlan;
    ar.WriteObject(m_fpiInfo.get());
    ar << m_settings.m_suggestedAllocationSource << m_settings.m_autoUpdateInvestments;
    SerializeLists(ar, kContentsVersion);
}

void CMoxDoc::SerializeLists(CArchive& ar, uint8_t version) {
    m_taxSettings.SerializeRrspLimits(ar);
    m_objects.goals.Serialize(ar);
    m_objects.portfolios.Serialize(ar);
    if (version >= 3) {
        m_objects.accounts.Serialize(ar);
        m_onlineAccess.Serialize(ar);
        m_investPerforms.Serialize(ar);
    }
    m_objects.assets.Serialize(ar);
    m_objects.investments.Serialize(ar);
    m_objects.loans.Serialize(ar);
    m_objects.incomes.Serialize(ar);
    m_objects.expenses.Serialize(ar);
    m_objects.homes.Serialize(ar);
    m_assetClasses.Serialize(ar);
    m_deskTops.Serialize(ar);
    if (version >= 2) {
        m_objects.pensions.Serialize(ar);
        m_objects.dependants.Serialize(ar);
        m_objects.insurancePolicies.Serialize(ar);
        m_objects.insInfos.Serialize(ar);
    }
}

void CMoxDoc::LoadContents(CArchive& ar, uint8_t version) {
    DeleteContents();
    m_info.Serialize(ar);
    m_namedRates.GetRates().Serialize(ar);
    m_taxSettings.SerializeTaxInfos(ar);
    ar >> m_settings.m_oneInvestmentMix >> m_settings.m_linkedDataFile;
    // The recalculation steps the plan through time with the retirement
    // goal's own yearly step: any other goal here is a damaged file.
    const CRetire* retirementGoal = ReadReference<CRetire>(ar, RUNTIME_CLASS(CRetire));
    m_objects.cppSelf = ReadReference<CCppBenefits>(ar, RUNTIME_CLASS(CCppBenefits));
    m_objects.cppSpouse = ReadReference<CCppBenefits>(ar, RUNTIME_CLASS(CCppBenefits));
    // The oldest plans named two pensions here, which they also kept among
    // the incomes; only the incomes count.
    std::vector<CObject*> dropped;
    if (version == 1)
        for (int i = 0; i < 2; ++i) dropped.push_back(ReadReference<CPension>(ar, RUNTIME_CLASS(CPension)));
    ar >> m_settings.m_oneInvestmentMix >> m_settings.m_sellForShortfalls >> m_settings.m_foreignContent;
    m_objects.livingBefore = ReadReference<CExpense>(ar, RUNTIME_CLASS(CExpense));
    m_objects.livingAfter = ReadReference<CExpense>(ar, RUNTIME_CLASS(CExpense));
    // Every opened plan offers international stock, whatever it was saved with.
    m_settings.m_foreignContent = 1;
    m_settings.m_foreignContentCopy = 1;
    if (version == 1) {
        // The oldest plans switched from the one rough estimate to the other
        // at retirement; now both meet at the start of the withdrawals.
        if (m_objects.livingBefore != nullptr) m_objects.livingBefore->SetEndDate(CSDate::EventDate14());
        if (m_objects.livingAfter != nullptr) m_objects.livingAfter->SetStartDate(CSDate::EventDate14());
    }
    if (version <= 5) {
        CCell unused;
        ar >> unused;
    }
    // Reading the lists may mark the plan changed, which would clear the
    // value read here: it is stored last.
    uint32_t maySwitchToRapidoPlan = m_changes.m_maySwitchToRapidoPlan;
    if (version >= 2) {
        ar >> m_settings.m_retirementExpenseFactor >> m_settings.m_sweepFraction;
        for (CInvestment*& investment : m_objects.legacyInvestments)
            investment = ReadReference<CInvestment>(ar, RUNTIME_CLASS(CInvestment));
        ar >> m_changes.m_rapidoPlan >> m_settings.m_survivorExpenseFactor >> m_settings.m_lastImportDate >>
            m_settings.m_importReminderMonths >> maySwitchToRapidoPlan;
    }
    // The record has no other owner than this member.
    if (version >= 3) m_fpiInfo.reset(static_cast<CFPIInfo*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFPIInfo))));
    if (version >= 4) ar >> m_settings.m_suggestedAllocationSource;
    if (version >= 5) ar >> m_settings.m_autoUpdateInvestments;
    SerializeLists(ar, version);
    // A version-1 plan ends after the desk tops: the lists it lacks are the
    // ones the conversion fills.
    if (version == 1) {
        ConvertVersion1Plan();
        maySwitchToRapidoPlan = 0;
    }
    // A version-1 plan had no insurance-needs records; every plan has both.
    m_objects.insInfos.EnsureRecords();
    m_changes.m_maySwitchToRapidoPlan = maySwitchToRapidoPlan;

    // The retirement goal is the first goal.
    if (retirementGoal == nullptr || m_objects.goals.GetSize() == 0 || m_objects.goals.GetAt(0) != retirementGoal)
        Damaged();
    m_objects.CheckPointerMembers(GetDeskTopBook());
    CheckEveryObjectOwned(ar, dropped);
}

void CMoxDoc::ConvertVersion1Plan() {
    // The pensions were incomes: those paying something move, in reverse
    // order, to the pension list; the others go.
    for (int i = m_objects.incomes.GetUpperBound(); i >= 0; --i) {
        const CIncome* income = m_objects.incomes.GetIncome(i);
        if (income == nullptr) continue;
        const CFlagSet kinds = income->GetKinds();
        if (kinds != PensionKindsSelf() && kinds != PensionKindsSpouse()) continue;
        // Only a pension can join the pension list.
        if (!income->IsKindOf(RUNTIME_CLASS(CPension))) throw CArchiveException(CArchiveException::badClass);
        if (static_cast<const CPension*>(income)->GetAmount() > 0.0)
            m_objects.pensions.Add(m_objects.incomes.Detach(i));
        else
            m_objects.incomes.RemoveAt(i);
    }
    m_changes.m_rapidoPlan = 0;
}

void CDocObjectLists::CheckPointerMembers(const CDeskTopBook* book) const {
    CheckMember(incomes, cppSelf, false);
    CheckMember(incomes, cppSpouse, false);
    CheckMember(expenses, livingBefore, true);
    CheckMember(expenses, livingAfter, true);
    for (const CInvestment* investment : legacyInvestments) CheckMember(investments, investment, true);
    if (book != nullptr)
        for (int i = 0; i < CDeskTopBook::kPortfolioSelections; ++i)
            CheckMember(portfolios, book->GetPortfolioSelection(i), true);
}

void CMoxDoc::CheckEveryObjectOwned(CArchive& ar, const std::vector<CObject*>& dropped) {
    // An object only a plain reference read, and no list took, is either one
    // the conversion dropped or a sign of a damaged file. Either way nobody
    // else would ever delete it: both go when this returns or throws.
    const auto unowned = TakeUnowned(ar);
    const bool damaged = std::any_of(unowned.begin(), unowned.end(), [&](const std::unique_ptr<CObject>& object) {
        return std::find(dropped.begin(), dropped.end(), object.get()) == dropped.end();
    });
    if (!damaged) return;
    DeleteContents();
    Damaged();
}
