#pragma once
// The notebook's tables name their page classes by name, and a name finds
// its class only when the class's code is part of the program. Linking this
// one function keeps every page class of this library in it.

void LinkPageClasses();
