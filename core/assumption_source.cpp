#include "core/assumption_source.h"

AssumptionValuePtr CAssumptionSource::AssumptionCurrentValue(uint32_t) { return nullptr; }

void CAssumptionSource::AssumptionSetFromText(uint32_t, const std::string&, AssumptionValue*) {}

void CAssumptionSource::AssumptionSetValue(uint32_t, const AssumptionValue*, AssumptionValue*) {}

int16_t CAssumptionSource::AssumptionValueKind(uint32_t) { return kValueKindNone; }

bool CAssumptionSource::AssumptionCanSolve(uint32_t, SolveDirection) { return false; }

void CAssumptionSource::AssumptionLimits(uint32_t, AssumptionValuePtr&, AssumptionValuePtr&) {}

AssumptionValuePtr CAssumptionSource::AssumptionSpinStep(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionNewValue(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionFavourableLimit(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionUnfavourableLimit(uint32_t) { return nullptr; }

AssumptionValuePtr CAssumptionSource::AssumptionStartValue(uint32_t) { return nullptr; }

void CAssumptionSource::AssumptionNextTrial(uint32_t, const AssumptionValue*, const AssumptionValue*, CCell, CCell,
                                            AssumptionValue*) {}

void CAssumptionSource::AssumptionCopy(uint32_t, const AssumptionValue*, AssumptionValue*) {}

int CAssumptionSource::AssumptionCompareTexts(uint32_t, const std::string&, const std::string&) {
    return kTextsNotCompared;
}

bool CAssumptionSource::AssumptionTextsEqual(uint32_t id, const std::string& text1, const std::string& text2) {
    return AssumptionCompareTexts(id, text1, text2) == kTextsEqual;
}

bool CAssumptionSource::AssumptionEqual(uint32_t, const AssumptionValue*, const AssumptionValue*) { return false; }

void CAssumptionSource::AssumptionAddItems(CAssumptionList&) {}

std::string CAssumptionSource::AssumptionFormat(uint32_t, const AssumptionValue*) { return {}; }

std::string CAssumptionSource::AssumptionName(uint32_t) { return {}; }

std::string CAssumptionSource::AssumptionComment(uint32_t) { return {}; }
