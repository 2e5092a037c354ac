#include "pages/model/account_entry.h"

#include "core/text_template.h"
#include "plan/account.h"
#include "plan/info.h"
#include "plan/registered_contribution.h"

int NextAccountPanel(int panel, AccountShape shape) {
    const bool taxDeferred = shape.accountType == CAccount::kTaxDeferred;
    switch (panel) {
    case kAcctGeneral: return taxDeferred ? kAcctPlanType : kAcctTaxable;
    case kAcctPlanType:
        switch (shape.planType) {
        case kPlanRrsp: return kAcctRrsp;
        case kPlanDpsp: return kAcctDpsp;
        case kPlanResp: return kAcctResp;
        default: return kAcctRppKind;
        }
    case kAcctRppDefinedContribution:
    case kAcctRrsp: return kAcctEmployer;
    case kAcctEmployer:
    case kAcctDpsp:
    case kAcctRespGrant: return kAcctInvestments;
    case kAcctTaxable: return shape.accountType == CAccount::kInvestmentAccount ? kAcctInvestments : kAcctBalance;
    case kAcctRppKind:
        return shape.planType == kPlanRppDefinedBenefit ? kAcctRppDefinedBenefit : kAcctRppDefinedContribution;
    case kAcctResp: return kAcctRespGrant;
    default: return -1;
    }
}

int PreviousAccountPanel(int panel, AccountShape shape) {
    switch (panel) {
    case kAcctPlanType:
    case kAcctTaxable: return kAcctGeneral;
    case kAcctRppDefinedContribution:
    case kAcctRppDefinedBenefit: return kAcctRppKind;
    case kAcctEmployer: return shape.planType == kPlanRrsp ? kAcctRrsp : kAcctRppDefinedContribution;
    case kAcctInvestments:
    case kAcctBalance:
        if (shape.accountType != CAccount::kTaxDeferred) return kAcctTaxable;
        if (shape.planType == kPlanResp) return kAcctRespGrant;
        return shape.planType == kPlanDpsp ? kAcctDpsp : kAcctEmployer;
    case kAcctRespGrant: return kAcctResp;
    case kAcctRrsp:
    case kAcctDpsp:
    case kAcctRppKind:
    case kAcctResp: return kAcctPlanType;
    default: return -1;
    }
}

uint32_t AccountPanelHelp(int panel, AccountShape shape) {
    if (panel == kAcctEmployer) {
        if (shape.planType == kPlanRppDefinedContribution) return 0xFA94;
        return shape.planType == kPlanRrsp ? 0xFA4E : 0;
    }
    if (panel == kAcctBalance) return shape.accountType == CAccount::kBankSavings ? 0x702D1 : 0x702D2;
    return 0;
}

int PlanTypeListIndex(int16_t planType) {
    switch (planType) {
    case kPlanRppDefinedContribution:
    case kPlanRppDefinedBenefit: return 1;
    case kPlanDpsp: return 2;
    case kPlanResp: return 3;
    default: return 0;
    }
}

int16_t PlanTypeOfListIndex(int index, bool definedBenefit) {
    switch (index) {
    case 1: return definedBenefit ? kPlanRppDefinedBenefit : kPlanRppDefinedContribution;
    case 2: return kPlanDpsp;
    case 3: return kPlanResp;
    default: return kPlanRrsp;
    }
}

uint32_t PlanDescriptionId(int16_t planType) {
    switch (planType) {
    case kPlanDpsp: return 50065;
    case kPlanResp: return 50066;
    case kPlanRppDefinedContribution:
    case kPlanRppDefinedBenefit: return 50064;
    default: return 50063;
    }
}

bool IsListedAccount(bool inUse, bool balanceKinds) { return inUse && balanceKinds; }

AccountOwners NewAccountOwners(const CInfo& people, CSDate today) {
    // Savings go on after retirement: only a death ends a person's offer.
    return {today < people.GetYourDeathDate(), people.HasSpouse() && today < people.GetSpouseDeathDate()};
}

std::string DefaultAccountName(const std::string& pattern, const std::function<bool(const std::string&)>& taken) {
    for (int n = 1;; ++n) {
        std::string name = FormatTemplate(pattern, std::to_string(n));
        if (!taken(name)) return name;
    }
}

std::string TrimAccountName(const std::string& text) {
    std::string name = text.substr(0, text.find_first_of("\r\n"));
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const size_t last = name.find_last_not_of(" \t");
    return name.substr(first, last - first + 1);
}

uint32_t PeriodCheckMessage(int16_t code, bool resp) {
    switch (code) {
    case 1: return 6945;
    case 2: return 6946;
    case 3: return 6958;
    case 4: return 50178;
    case 5: return resp ? 50179 : 50213;
    default: return 0;
    }
}

int PeriodCheckColumn(int16_t code) { return code == 2 || code == 5 ? 2 : 1; }

uint32_t CheckLimitChange(const LimitChange& change) {
    if (change.percentChanged) {
        if (!change.dollarForm && change.percent.Get() < change.planned.Get()) return 6134;
        if (change.percent.Get() < change.employerShare.Get()) return 6135;
        return 0;
    }
    if (change.dollarForm && change.dollars.Get() < change.planned.Get()) return 6132;
    return 0;
}
