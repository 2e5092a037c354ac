#pragma once
// The notebook's tables name the RapidoPlan pages by name, and a name finds
// its class only when the class's code is part of the program. Linking this
// one function keeps the RapidoPlan page classes in it.

void LinkRapidoPlanPageClasses();
