#pragma once
// CClassValueA: one value per asset class (an amount, a share or a return,
// as its owner uses it): a portfolio's holdings, the mix of a frontier
// portfolio, the shares of a planned mix. Each element carries its class;
// the preferred position of class r is |r|, but elements may stand anywhere,
// so every lookup compares the stored class. The array keeps the order of
// insertion unless sorted. Indexes are 16-bit; -1 means absent.

#include <cstdint>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/gen_obj_array.h"

struct CClassValue {
    static constexpr uint16_t kSchema = 180;

    CCell value;
    AssetClassRef assetClass;
};

// An operation on an element's value and an operand.
using ClassValueOperation = CCell (*)(CCell value, CCell operand);

class CClassValueA : public CGenObjAOf<CClassValue> {
    DECLARE_SERIAL(CClassValueA)
public:
    static constexpr uint16_t kSchema = 172;
    // Flags of Combine and ApplyScalar.
    static constexpr int kInsertMissing = 1;  // a class only the other array has gets an element
    static constexpr int kRoundOperands = 2;  // operands are rounded to whole numbers first

    CClassValueA() = default;
    CClassValueA(const CClassValueA&) = default;
    CClassValueA& operator=(const CClassValueA&) = default;
    ~CClassValueA() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CClassValueA>(*this); }

    // Block of schema 172, version 1: the list header, then each element in
    // a block of schema 180, version 1: the value, then the class in its own
    // reference block.
    void Serialize(CArchive& ar) override;

    // Puts the element at position |class| when that lies within the array
    // (the elements from there on move up), else at the end; returns the
    // position. It never replaces an element.
    int InsertValue(const CClassValue& element);
    // The position of the element of the class: |class| when the element
    // there carries it, else the first from the start that does; -1.
    int FindClassRaw(AssetClassRef assetClass) const;
    // The first element carrying the class, or null.
    CClassValue* FindClass(AssetClassRef assetClass);
    const CClassValue* FindClass(AssetClassRef assetClass) const;

    CCell Total() const;
    // Values become shares of the total; with a total of 0 or less every
    // value is multiplied by the total itself (zeros stay zero).
    void Normalize();
    // On an array of shares: the mix's expected return, each class counting
    // with the expected return of the application's built-in class of its
    // id (a plan's class, and any id the table lacks, count as the
    // unclassified class 0, or as 0 without one), divided by the classified
    // part. The share of class 0 goes to unclassified.
    CCell SharesExpectedReturn(CCell& unclassified) const;
    // The same over the values made shares; this array stays as it is.
    CCell ExpectedReturn(CCell& unclassified) const;

    // For each element of the other array, in its order: this array's
    // element of the same class (inserted with value 0 when missing and
    // kInsertMissing is set) becomes operation(its value, the other's value).
    // Classes only this array has are left alone.
    void Combine(const CClassValueA& other, ClassValueOperation operation, int flags);
    // Every value becomes operation(value, operand).
    void ApplyScalar(CCell operand, ClassValueOperation operation, int flags);

    // This + other, this - other (inserting missing classes, on whole
    // numbers), and the other's values taken over. (Appending one element
    // is CGenObjA::Append.)
    void Add(const CClassValueA& other);
    void Subtract(const CClassValueA& other);
    void SubtractWithFlags(const CClassValueA& other, int flags);
    void Assign(const CClassValueA& other);
    void Scale(CCell factor);
    void DivideBy(CCell divisor);

    // Ascending by class: the built-in classes from the last to 0, then the
    // plan's own.
    void SortByClass();
};
