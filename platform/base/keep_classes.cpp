/*
 * Takes a list of class records and does nothing with them.
 */
#include "platform/base/keep_classes.h"

void KeepClassesLinked(std::initializer_list<const CRuntimeClass*> records) { static_cast<void>(records); }
