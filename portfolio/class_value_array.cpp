/*
 * Keeps values keyed by asset class and does the arithmetic between two such lists. Lookups start
 * from a position derived from the class id but trust only the class stored in the element, so
 * insertions and sorting may move elements freely. Combine does the work between two arrays, and
 * Add, Subtract and Assign differ only in the operation and flags they hand it. ApplyScalar does
 * the same with one number for Scale and DivideBy. The expected return is worked out on shares, so
 * ExpectedReturn normalizes a copy first.
 */
#include "portfolio/class_value_array.h"

#include <cstdlib>
#include <utility>

#include "core/archive_block.h"
#include "platform/base/archive.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"

IMPLEMENT_SERIAL(CClassValueA, CGenObjA, CClassValueA::kSchema)

namespace {

CCell Rounded(CCell value, int flags) { return (flags & CClassValueA::kRoundOperands) != 0 ? value.Rounded() : value; }

// Ids may be negative, and r and -r share a position: the result is a hint to be checked against
// the stored class.
int PreferredPosition(AssetClassRef assetClass) { return std::abs(static_cast<int>(assetClass.GetRaw())); }

}  // namespace

void CClassValueA::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CClassValueA));
    CGenObjA::Serialize(ar);
    // The base call has to come first: on loading, the loop runs over the count it leaves.
    for (int i = 0; i < GetCount(); ++i) {
        CArchiveBlock element(ar, 1, CClassValue::kSchema);
        CClassValue& value = At(i);
        if (ar.IsStoring())
            ar << value.value;
        else
            ar >> value.value;
        SerializeAssetClassRef(ar, value.assetClass);
    }
}

// With three elements, class -1 goes in at 1 and moves two elements up; class 5 is appended at 3,
// where only the scan of FindClassRaw finds it.
int CClassValueA::InsertValue(const CClassValue& element) {
    const int position = PreferredPosition(element.assetClass);
    if (position < GetCount()) {
        InsertAt(position, &element);
        return position;
    }
    return Append(&element);
}

int CClassValueA::FindClassRaw(AssetClassRef assetClass) const {
    const int preferred = PreferredPosition(assetClass);
    if (preferred < GetCount() && At(preferred).assetClass == assetClass) return preferred;
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).assetClass == assetClass) return i;
    return -1;
}

CClassValue* CClassValueA::FindClass(AssetClassRef assetClass) {
    for (int i = 0; i < GetCount(); ++i)
        if (At(i).assetClass == assetClass) return &At(i);
    return nullptr;
}

const CClassValue* CClassValueA::FindClass(AssetClassRef assetClass) const {
    return const_cast<CClassValueA*>(this)->FindClass(assetClass);
}

CCell CClassValueA::Total() const {
    CCell total;
    for (int i = 0; i < GetCount(); ++i) total += At(i).value;
    return total;
}

void CClassValueA::Normalize() {
    const CCell total = Total();
    // Values 30 and 10 give a factor of 1/40 and the shares 0.75 and 0.25.
    const CCell factor = total > 0.0 ? CCell(1.0) / total : total;
    for (int i = 0; i < GetCount(); ++i) At(i).value *= factor;
}

CCell CClassValueA::SharesExpectedReturn(CCell& unclassified) const {
    const CAssetClassA* builtIn = BuiltInAssetClasses();
    CCell sum;
    CCell classified = 1.0;
    unclassified = 0.0;
    for (int i = 0; i < GetCount(); ++i) {
        const CClassValue& element = At(i);
        if (element.assetClass.GetRaw() == 0) {
            classified = CCell(1.0) - element.value;
            unclassified = element.value;
            continue;
        }
        const CAssetClass* assetClass = builtIn != nullptr ? builtIn->FindById(element.assetClass.GetRaw()) : nullptr;
        if (assetClass != nullptr) sum += element.value * assetClass->GetExpectedReturn();
    }
    // A share of 0.2 in class 0 and 0.8 in a class returning 5% sum to 0.04; divided by 0.8 that
    // is 0.05 again. With everything in class 0 the division is skipped and the result is 0.
    if (classified > 0.0) sum /= classified;
    return sum;
}

CCell CClassValueA::ExpectedReturn(CCell& unclassified) const {
    CClassValueA shares(*this);
    shares.Normalize();
    return shares.SharesExpectedReturn(unclassified);
}

void CClassValueA::Combine(const CClassValueA& other, ClassValueOperation operation, int flags) {
    for (int i = 0; i < other.GetCount(); ++i) {
        const CClassValue& operand = other.At(i);
        int position = FindClassRaw(operand.assetClass);
        if (position < 0) {
            if ((flags & kInsertMissing) == 0) continue;
            // Starting from 0 lets Subtract turn a class only the other array has into its
            // negative: 0 - 40 = -40.
            position = InsertValue({0.0, operand.assetClass});
        }
        // Taken only after the insertion, which may move the elements.
        CClassValue& element = At(position);
        element.value = operation(Rounded(element.value, flags), Rounded(operand.value, flags));
    }
}

// Only the element's value is ever rounded, not the operand, so a fractional factor keeps its
// fraction.
void CClassValueA::ApplyScalar(CCell operand, ClassValueOperation operation, int flags) {
    for (int i = 0; i < GetCount(); ++i) At(i).value = operation(Rounded(At(i).value, flags), operand);
}

void CClassValueA::Add(const CClassValueA& other) {
    Combine(
        other, [](CCell value, CCell operand) { return value + operand; }, kInsertMissing | kRoundOperands);
}

void CClassValueA::Subtract(const CClassValueA& other) { SubtractWithFlags(other, kInsertMissing | kRoundOperands); }

void CClassValueA::SubtractWithFlags(const CClassValueA& other, int flags) {
    Combine(
        other, [](CCell value, CCell operand) { return value - operand; }, flags);
}

void CClassValueA::Assign(const CClassValueA& other) {
    Combine(
        other, [](CCell, CCell operand) { return operand; }, kInsertMissing);
}

void CClassValueA::Scale(CCell factor) {
    ApplyScalar(
        factor, [](CCell value, CCell operand) { return value * operand; }, 0);
}

void CClassValueA::DivideBy(CCell divisor) {
    ApplyScalar(
        divisor, [](CCell value, CCell operand) { return value / operand; }, 0);
}

// Swaps whole elements, so each value stays with its class. Classes -2, 0, 1 end at positions 0,
// 1, 2, away from their preferred ones.
void CClassValueA::SortByClass() {
    for (int i = 0; i < GetCount(); ++i)
        for (int j = i + 1; j < GetCount(); ++j)
            if (At(i).assetClass.GetRaw() > At(j).assetClass.GetRaw()) std::swap(At(i), At(j));
}
