#include "shell/model/plan_tax_import.h"

#include <memory>

#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "plan/dependent.h"
#include "plan/info.h"
#include "plan/pension.h"
#include "plan/salary.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"

namespace {

bool IsSelf(TaxPerson person) { return person == TaxPerson::self; }

CFlagSet OwnerKinds(TaxPerson person) { return IsSelf(person) ? EffKindsOwnerSelf() : EffKindsOwnerSpouse(); }

}  // namespace

void CPlanTaxImport::SetHasSpouse(bool hasSpouse) { m_plan.GetInfo().SetHasSpouse(hasSpouse ? 1 : 0); }

bool CPlanTaxImport::HasSpouse() const { return m_plan.GetInfo().HasSpouse(); }

void CPlanTaxImport::SetName(TaxPerson person, const std::string& name) {
    if (IsSelf(person))
        m_plan.GetInfo().SetYourName(name);
    else
        m_plan.GetInfo().SetSpouseName(name);
}

void CPlanTaxImport::SetBirthDate(TaxPerson person, const std::string& date) {
    if (IsSelf(person))
        m_plan.GetInfo().SetYourBirthDate(date);
    else
        m_plan.GetInfo().SetSpouseBirthDate(date);
}

CSalary* CPlanTaxImport::FindSalary(TaxPerson person) const {
    const CFlagSet wanted = OwnerKinds(person) | EffKindsEarnings();
    return dynamic_cast<CSalary*>(m_plan.GetIncomeList().FindByKinds(wanted));
}

CPension* CPlanTaxImport::FindPension(TaxPerson person) const {
    const CFlagSet wanted = IsSelf(person) ? PensionKindsSelf() : PensionKindsSpouse();
    return dynamic_cast<CPension*>(m_plan.GetObjectLists().pensions.FindByKinds(wanted));
}

CTaxInfo& CPlanTaxImport::BeforeRetirement(TaxPerson person) const {
    return m_plan.GetTaxInfo(IsSelf(person), TaxPeriod::BeforeRetirement);
}

void CPlanTaxImport::SetSalary(TaxPerson person, CCell amount, bool selfEmployed, bool inUse) {
    CSalary* salary = FindSalary(person);
    if (salary == nullptr) return;
    // Named rate 0: the plan's inflation.
    salary->SetAmount(amount, RateSpec());
    salary->SetInUse(inUse ? 1 : 0);
    salary->SetKinds(OwnerKinds(person) | (selfEmployed ? EffKindsSelfEmploymentIncome() : EffKindsEmploymentIncome()));
}

int CPlanTaxImport::GetTaxRegionCount() const { return static_cast<int>(AppTaxRateTable().GetRegionCount()); }

void CPlanTaxImport::SetProvince(TaxPerson person, int region) {
    BeforeRetirement(person).SetProvince(static_cast<uint16_t>(region));
}

void CPlanTaxImport::SetIncomeTax(TaxPerson person, CCell amount) { BeforeRetirement(person).SetIncomeTax(amount); }

void CPlanTaxImport::SetQuebecTax(TaxPerson person, CCell amount) { BeforeRetirement(person).SetQuebecTax(amount); }

void CPlanTaxImport::SetTotalIncome(TaxPerson person, CCell amount) { BeforeRetirement(person).SetTotalIncome(amount); }

void CPlanTaxImport::SetAverageRate(TaxPerson person, CCell rate) {
    for (const TaxPeriod period : {TaxPeriod::BeforeRetirement, TaxPeriod::InRetirement}) {
        CTaxInfo& record = m_plan.GetTaxInfo(IsSelf(person), period);
        record.ResetMode();
        record.SetAverageRate(rate);
    }
}

void CPlanTaxImport::SetPensionAmount(TaxPerson person, CCell amount, bool inUse) {
    CPension* pension = FindPension(person);
    if (pension == nullptr) return;
    pension->SetAmount(amount);
    pension->SetInUse(inUse ? 1 : 0);
}

void CPlanTaxImport::SetPensionStartAge(TaxPerson person, int age) {
    if (CPension* pension = FindPension(person)) pension->SetStartAge(static_cast<int16_t>(age));
}

bool CPlanTaxImport::HasDependant(const std::string& name) const {
    const CDependentA& dependants = m_plan.GetDependents();
    for (int i = 0; i < dependants.GetSize(); ++i)
        if (const CDependent* dependant = dependants.GetDependent(i); dependant && dependant->GetName() == name)
            return true;
    return false;
}

void CPlanTaxImport::AddDependant(const std::string& name, const std::string& birthDate) {
    m_plan.GetDependents().Add(std::make_unique<CDependent>(name, birthDate));
}
