#pragma once
// CAssumptionSource: how the plan document and the plan objects offer their
// what-if assumptions to the what-if page and to the Solve It search. Each
// assumption has a numeric id that its owner knows: the document 1-10, the
// portfolios 101-104, the contribution plans 201 and 204, the savings
// expenses 301, the life-insurance proceeds 401. Every operation but the
// destructor and AssumptionAddItems takes the id first; an id the source does
// not own gets the default answer given here (no value, nothing done, empty
// text, false, -1), so a source overrides only what it offers.
//
// What is the same for every assumption a source owns is answered here once
// for the ids AssumptionOwns accepts: a new value holds 0 (a CCell), a copy
// copies, two values are equal when they hold the same, and typed texts
// compare as the numbers they parse to.
//
// It is the second base of every effect generator and of the document; the
// operations carry the "Assumption" prefix so that they never meet the plan
// objects' own accessors and setters.

#include <cstdint>
#include <string>

#include "core/assumption_value.h"
#include "core/cell.h"

class CAssumptionList;

// Which limit the search asks to go past.
enum class SolveDirection : int {
    PastFavourable = 0,    // beyond the value that helps the plan most
    PastUnfavourable = 1,  // beyond the value that hurts it most
};

// Answers of AssumptionCompareTexts.
constexpr int kTextsSmaller = 0;
constexpr int kTextsGreater = 1;
constexpr int kTextsEqual = 2;
constexpr int kTextsNotCompared = -1;

// Editor kinds of AssumptionValueKind: a whole number, a fraction shown as a
// percentage, an amount, a rate of return (a fraction, within the rates a
// portfolio may plan for); -1 none.
constexpr int16_t kValueKindNone = -1;
constexpr int16_t kValueKindWhole = 0;
constexpr int16_t kValueKindFraction = 1;
constexpr int16_t kValueKindAmount = 2;
constexpr int16_t kValueKindReturnRate = 3;

class CAssumptionSource {
public:
    virtual ~CAssumptionSource() = default;

    // Whether id is one of this source's assumptions (none here).
    virtual bool AssumptionOwns(uint32_t id) const;

    // A new value holding what the model holds now.
    virtual AssumptionValuePtr AssumptionCurrentValue(uint32_t id);
    // Parses typed text (whole numbers for whole-number assumptions, a
    // percentage divided by 100 for fractions) and applies it as
    // AssumptionSetValue does.
    virtual void AssumptionSetFromText(uint32_t id, const std::string& text, AssumptionValue* record);
    // Writes the value into the model through the owner's setters, which mark
    // the owner and the plan changed; a given record receives the value
    // applied. A missing value is ignored.
    virtual void AssumptionSetValue(uint32_t id, const AssumptionValue* value, AssumptionValue* record);
    virtual int16_t AssumptionValueKind(uint32_t id);
    // Whether the search may go on beyond the limit in that direction.
    virtual bool AssumptionCanSolve(uint32_t id, SolveDirection direction);
    // The range the what-if page's editor accepts.
    virtual void AssumptionLimits(uint32_t id, AssumptionValuePtr& low, AssumptionValuePtr& high);
    // The increment of the page's spin control.
    virtual AssumptionValuePtr AssumptionSpinStep(uint32_t id);
    // A value of the assumption's kind holding 0.
    virtual AssumptionValuePtr AssumptionNewValue(uint32_t id);
    // The value beyond which the assumption may not move in the direction
    // that helps the plan, and the one on the side that hurts it.
    virtual AssumptionValuePtr AssumptionFavourableLimit(uint32_t id);
    virtual AssumptionValuePtr AssumptionUnfavourableLimit(uint32_t id);
    // A computed value to start from, where the source has one.
    virtual AssumptionValuePtr AssumptionStartValue(uint32_t id);
    // The next value to try after trials a and b with their results (a
    // surplus when the plan worked, a shortfall when it failed), written
    // into trial.
    virtual void AssumptionNextTrial(uint32_t id, const AssumptionValue* a, const AssumptionValue* b, CCell resultA,
                                     CCell resultB, AssumptionValue* trial);
    virtual void AssumptionCopy(uint32_t id, const AssumptionValue* from, AssumptionValue* to);
    // Parses both texts: kTextsGreater, kTextsSmaller or kTextsEqual.
    virtual int AssumptionCompareTexts(uint32_t id, const std::string& text1, const std::string& text2);
    // Whether AssumptionCompareTexts finds them equal.
    virtual bool AssumptionTextsEqual(uint32_t id, const std::string& text1, const std::string& text2);
    // Exact equality of two values.
    virtual bool AssumptionEqual(uint32_t id, const AssumptionValue* a, const AssumptionValue* b);
    // Adds the source's items to the list (CAssumptionList::AddSorted), each
    // holding its current value.
    virtual void AssumptionAddItems(CAssumptionList& list);
    virtual std::string AssumptionFormat(uint32_t id, const AssumptionValue* value);
    virtual std::string AssumptionName(uint32_t id);
    virtual std::string AssumptionComment(uint32_t id);
};
