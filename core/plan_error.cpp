/*
 * Reports work that lacks its plan to the current listener, or without one to an assertion and the
 * error stream.
 */
#include "core/plan_error.h"

#include <cassert>
#include <iostream>
#include <utility>

namespace {
std::function<void(const char*)> g_listener;
}  // namespace

bool RequirePlan(const void* plan, const char* work) {
    if (plan != nullptr) return true;
    if (g_listener) {
        g_listener(work);
        return false;
    }
    assert(!"work that needs a plan was given none");
    std::cerr << "mox: " << work << " needs a plan and has none\n";
    return false;
}

ScopedPlanErrorListener::ScopedPlanErrorListener(std::function<void(const char*)> listener)
    : m_previous(std::exchange(g_listener, std::move(listener))) {}

// Nested scopes must end in reverse order, as each puts back the listener it replaced.
ScopedPlanErrorListener::~ScopedPlanErrorListener() { g_listener = std::move(m_previous); }
