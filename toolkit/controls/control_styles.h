#pragma once
// The program's 66 control styles in one list. The automatic subclassing
// creates them by name; naming them here also keeps every style linked into
// a program that never names one in code.

#include <span>

#include "platform/base/runtime_class.h"

std::span<const CRuntimeClass* const> ProgramStyleClasses();
