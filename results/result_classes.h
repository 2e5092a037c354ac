#pragma once
// The report rows embed controls by class name, and the notebook makes its
// result pages by class name; a name finds its class only when the class's
// code is part of the program. Linking this one function keeps every such
// class of this library in it.

void LinkResultClasses();
