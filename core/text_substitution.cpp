/*
 * Keeps an ordered list of replacement pairs and runs texts through it.
 */
#include "core/text_substitution.h"

#include "core/text_edit.h"

void CSubstitutionList::Add(std::string find, std::string replacement) {
    m_pairs.emplace_back(std::move(find), std::move(replacement));
}

void CSubstitutionList::Apply(std::string& text) const {
    if (text.empty()) return;
    // Each pair works on the previous result, so an inserted replacement can be replaced again.
    for (const auto& [find, replacement] : m_pairs) ReplaceAllText(text, find, replacement);
}

CSubstitutionList& ProgramSubstitutions() {
    static CSubstitutionList list;
    return list;
}

void ApplySubstitutions(std::string& text) { ProgramSubstitutions().Apply(text); }
