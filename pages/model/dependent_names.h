#pragma once
// The name typed for a dependant in the dependants register: blanks at both
// ends are no part of it, and it must be given and differ from every other
// dependant's, because the education, insurance and RESP objects of a child
// find their dependant by name.

#include <cstdint>
#include <string>
#include <string_view>

class CDependent;
class CDependentA;

// The text without blanks and tabs at both ends.
std::string TrimmedDependentName(std::string_view text);

// Why the trimmed name cannot be the dependant's: 6888 ("Please enter the
// name of this dependent.") when empty, 50199 ("Dependent's name has to be
// unique") when a dependant of the list other than this one has exactly that
// name; 0 when it can. The dependant is null for a row that has none yet.
uint32_t DependentNameRefusal(const CDependentA& dependents, const CDependent* dependent, const std::string& name);
