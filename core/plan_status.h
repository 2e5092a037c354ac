#pragma once
// PlanStatus: the verdict of a recalculation. 0 the plan works; 1 and 2 it
// works but its cash flow needs attention; 3 it fails but assets could be
// sold; 4 it does not succeed. A plan works while its status is below 3.

#include <cstdint>

using PlanStatus = uint16_t;

constexpr bool IsWorkingStatus(PlanStatus status) { return status < 3; }
