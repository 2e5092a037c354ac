#include "core/plan_error.h"

#include <cassert>
#include <iostream>

bool RequirePlan(const void* plan, const char* work) {
    if (plan != nullptr) return true;
    assert(!"work that needs a plan was given none");
    std::cerr << "mox: " << work << " needs a plan and has none\n";
    return false;
}
