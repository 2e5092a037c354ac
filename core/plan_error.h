#pragma once
// Work that needs a plan and is given none is a programming error, never a
// quiet success: a debug build stops at the assertion; a release build
// writes the error to the program's error stream and the caller leaves
// undone what it could not do (a generator stays dirty, a series stale), so
// that the next recalculation tries again.

// True when plan is not null; otherwise reports that the work (a short
// description: "filing an effect") had no plan, and answers false.
bool RequirePlan(const void* plan, const char* work);
