#pragma once
// String-table messages the pages' rules and windows share.

#include <cstdint>

constexpr uint32_t kDateOrderMessage = 6683;  // the start date after the end date
