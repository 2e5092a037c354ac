#pragma once
// Keeps the code of classes that are only ever made by name in the program:
// the linker leaves out a class whose record nothing names, and an optimised
// build drops a list of records that nobody reads, so the list is handed to
// this function (defined out of line) instead.

#include <initializer_list>

#include "platform/base/runtime_class.h"

void KeepClassesLinked(std::initializer_list<const CRuntimeClass*> records);
