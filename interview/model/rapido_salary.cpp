#include "interview/model/rapido_salary.h"

#include "core/indexed_amount.h"
#include "core/kind_sets.h"
#include "document/moxdoc.h"
#include "interview/model/rapido_plan_objects.h"
#include "plan/salary.h"
#include "tax/tax_info.h"
#include "tax/tax_rate_table.h"

RapidoSalary LoadRapidoSalary(const CSalary& salary) {
    RapidoSalary values;
    if (const CIndexedAmt* amount = salary.GetIndexedAmt()) {
        values.amount = amount->ValueAt(TodaySDate());
        values.rate = amount->GetFirstRate();
    }
    values.selfEmployed = HasAllKinds(salary.GetKinds(), EffKindsSelfEmploymentIncome());
    return values;
}

void StoreRapidoSalary(CSalary& salary, const RapidoSalary& values, bool spouse) {
    const RapidoSalary held = LoadRapidoSalary(salary);
    if (values.amount != held.amount || values.rate != held.rate || salary.GetIndexedAmt() == nullptr) {
        salary.SetAmount(values.amount, values.rate);
        SetInUseByAmount(salary, values.amount);
    }
    const CFlagSet kinds = values.selfEmployed ? EffKindsSelfEmploymentIncome() : EffKindsEmploymentIncome();
    const CFlagSet owner = spouse ? EffKindsOwnerSpouse() : EffKindsOwnerSelf();
    if (salary.GetKinds() != (kinds | owner)) salary.SetKinds(kinds | owner);
}

void StorePageSalary(CMoxDoc& doc, RapidoObject<CSalary>& salary, const RapidoSalary& values, bool spouse) {
    const RapidoSalary held = LoadRapidoSalary(*salary.object);
    if (salary.made && values == held) return;
    TakeIntoPlan(doc, salary);
    StoreRapidoSalary(*salary.object, values, spouse);
    if (values.amount != held.amount) SettleBeforeRetirementBracket(doc, spouse, values.amount);
}

void SettleBeforeRetirementBracket(CMoxDoc& doc, bool spouse, CCell amount) {
    CTaxInfo& record = doc.GetTaxInfo(!spouse, TaxPeriod::BeforeRetirement);
    // A salary of another bracket replaces a bracket or rate chosen before
    // it: the record follows the person's income again.
    if (AppTaxRateTable().FindBracket(amount) != record.GetBracket()) record.ClearChoice();
    doc.GetTaxSettings().SettleBrackets();
}
