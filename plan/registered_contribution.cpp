#include "plan/registered_contribution.h"

#include "plan/fin_obj.h"

CRegisteredContribution* AsRegisteredContribution(CEffGen* object) {
    return dynamic_cast<CRegisteredContribution*>(object);
}

const CRegisteredContribution* AsRegisteredContribution(const CEffGen* object) {
    return dynamic_cast<const CRegisteredContribution*>(object);
}

CFinObj* AsFinancialObject(CRegisteredContribution* contribution) { return dynamic_cast<CFinObj*>(contribution); }
