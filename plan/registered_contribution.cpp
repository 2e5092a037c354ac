#include "plan/registered_contribution.h"

#include "core/eff_gen.h"

CRegisteredContribution* AsRegisteredContribution(CEffGen* object) {
    return dynamic_cast<CRegisteredContribution*>(object);
}

const CRegisteredContribution* AsRegisteredContribution(const CEffGen* object) {
    return dynamic_cast<const CRegisteredContribution*>(object);
}
