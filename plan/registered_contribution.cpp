/*
 * Asks an object for its contribution side; null gives null.
 */
#include "plan/registered_contribution.h"

#include "core/eff_gen.h"

CRegisteredContribution* AsRegisteredContribution(CEffGen* object) {
    return object != nullptr ? object->RegisteredSide() : nullptr;
}

const CRegisteredContribution* AsRegisteredContribution(const CEffGen* object) {
    // RegisteredSide is called on a non-const object; the const return type restores the promise
    // to the caller.
    return object != nullptr ? const_cast<CEffGen*>(object)->RegisteredSide() : nullptr;
}
