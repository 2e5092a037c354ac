/*
 * Supplies the answers a source falls back on. Most are fixed: null, false, empty text or no
 * action. The rest hinge on the virtual AssumptionOwns, so a source that overrides it alone
 * already gets new values, copying, equality and text comparison for its ids. Text equality is
 * derived from the text comparison, so overriding the comparison changes both.
 */
#include "core/assumption_source.h"

#include "core/format_amount.h"

bool CAssumptionSource::AssumptionOwns(uint32_t) const { return false; }

AssumptionValuePtr CAssumptionSource::AssumptionCurrentValue(uint32_t) { return nullptr; }

void CAssumptionSource::AssumptionSetFromText(uint32_t, const std::string&, AssumptionValue*) {}

void CAssumptionSource::AssumptionSetValue(uint32_t, const AssumptionValue*, AssumptionValue*) {}

int16_t CAssumptionSource::AssumptionValueKind(uint32_t) { return kValueKindNone; }

bool CAssumptionSource::AssumptionCanSolve(uint32_t, SolveDirection) { return false; }

void CAssumptionSource::AssumptionLimits(uint32_t, AssumptionValuePtr&, AssumptionValuePtr&) {}

AssumptionValuePtr CAssumptionSource::AssumptionSpinStep(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionNewValue(uint32_t id) {
    // The new value holds a CCell, so a source with whole-number assumptions has to override this:
    // GetWhole on it would throw.
    return AssumptionOwns(id) ? MakeCellValue(0.0) : nullptr;
}

AssumptionValuePtr CAssumptionSource::AssumptionFavourableLimit(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionUnfavourableLimit(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionStartValue(uint32_t) { return nullptr; }

void CAssumptionSource::AssumptionNextTrial(uint32_t, const AssumptionValue*, const AssumptionValue*, CCell, CCell,
                                            AssumptionValue*) {}

void CAssumptionSource::AssumptionCopy(uint32_t id, const AssumptionValue* from, AssumptionValue* to) {
    // The assignment replaces the kind along with the number. With an id not owned or either
    // pointer null, the target keeps what it had.
    if (AssumptionOwns(id) && from != nullptr && to != nullptr) *to = *from;
}

int CAssumptionSource::AssumptionCompareTexts(uint32_t id, const std::string& text1, const std::string& text2) {
    // This answer differs from kTextsEqual, so AssumptionTextsEqual is false for an id the source
    // does not own, even for identical texts.
    if (!AssumptionOwns(id)) return kTextsNotCompared;
    const double a = ParseAmount(text1).value;
    const double b = ParseAmount(text2).value;
    if (a > b) return kTextsGreater;
    return a < b ? kTextsSmaller : kTextsEqual;
}

bool CAssumptionSource::AssumptionTextsEqual(uint32_t id, const std::string& text1, const std::string& text2) {
    return AssumptionCompareTexts(id, text1, text2) == kTextsEqual;
}

bool CAssumptionSource::AssumptionEqual(uint32_t id, const AssumptionValue* a, const AssumptionValue* b) {
    // A missing value equals nothing, not even another missing one.
    return AssumptionOwns(id) && a != nullptr && b != nullptr && *a == *b;
}

void CAssumptionSource::AssumptionAddItems(CAssumptionList&) {}

std::string CAssumptionSource::AssumptionFormat(uint32_t, const AssumptionValue*) { return {}; }

std::string CAssumptionSource::AssumptionName(uint32_t) { return {}; }

std::string CAssumptionSource::AssumptionComment(uint32_t) { return {}; }
