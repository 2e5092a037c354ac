#pragma once
// The bitmap library's module: the pictures callers load by quoted name
// ("\"IDB_INV_MLSC\""). Made on first use and kept for the run; null when
// its pictures could not be read.

#include "platform/win/win_types.h"

HINSTANCE GetInstanceHdl();
