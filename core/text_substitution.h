#pragma once
// The partner substitution list: placeholder words such as "PRODUCTNAME",
// "PRODUCTSECTNAME" and "EXPERTNAME" and the partner's replacements. The
// program has one list, filled at start-up from the partner file; every text
// the program shows passes through it.

#include <string>
#include <utility>
#include <vector>

class CSubstitutionList {
public:
    // Pairs apply in the order they were added.
    void Add(std::string find, std::string replacement);
    void Clear() { m_pairs.clear(); }
    size_t Size() const { return m_pairs.size(); }

    // Replaces every occurrence of each find-text in turn; a pair whose
    // find-text is empty is skipped.
    void Apply(std::string& text) const;

private:
    std::vector<std::pair<std::string, std::string>> m_pairs;
};

// The program's list. Tests set it and clear it again.
CSubstitutionList& ProgramSubstitutions();

// ProgramSubstitutions().Apply(text).
void ApplySubstitutions(std::string& text);
