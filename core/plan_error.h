#pragma once
// Work that needs a plan and is given none is a programming error, never a
// quiet success: a debug build stops at the assertion; a release build
// writes the error to the program's error stream (its log) and the caller
// leaves undone what it could not do (a generator stays dirty, a series
// stale), so that the next recalculation tries again.

#include <functional>

// True when plan is not null; otherwise reports that the work (a short
// description: "computing a series") had no plan, and answers false.
bool RequirePlan(const void* plan, const char* work);

// Whether the plan is there, for the steps that run without one by design:
// an object read before a plan's list takes it, made alone, or a copy edited
// alone, whose changes wait for the plan that takes it. Reports nothing: the
// name tells such a step from work whose missing plan is an error
// (RequirePlan).
constexpr bool HeldByPlan(const void* plan) { return plan != nullptr; }

// Hears the reports instead of the assertion and the error stream for one
// scope, and restores the previous listener after it: what lets a test see
// a report, and what the caller left undone, in a debug build too.
class ScopedPlanErrorListener {
public:
    explicit ScopedPlanErrorListener(std::function<void(const char* work)> listener);
    ~ScopedPlanErrorListener();
    ScopedPlanErrorListener(const ScopedPlanErrorListener&) = delete;
    ScopedPlanErrorListener& operator=(const ScopedPlanErrorListener&) = delete;

private:
    std::function<void(const char*)> m_previous;
};
