#pragma once
// CSuperFinObj: a financial object that owns financial objects of its own (an
// asset's incomes and expenses, a contribution plan's employer matches) and
// passes most operations on to them: every override first acts on the object
// itself, then on each child in list order with the same arguments. It builds
// no effects itself; its children do.
//
// A child created by a parent usually follows the parent's dates through
// SetLinkedStart and SetLinkedEnd with its dates linked, and so ignores the
// forwarded SetStartDate and SetEndDate.

#include <memory>
#include <string>

#include "plan/fin_obj.h"

class CSuperFinObj : public CFinObj {
    DECLARE_SERIAL(CSuperFinObj)
public:
    static constexpr uint16_t kSchema = 0x68;

    CSuperFinObj() = default;
    CSuperFinObj(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* source1 = nullptr,
                 CEffGen* source2 = nullptr)
        : CFinObj(name, kinds, start, end, source1, source2) {}
    // Copies hold clones of the children.
    CSuperFinObj(const CSuperFinObj&) = default;
    CSuperFinObj& operator=(const CSuperFinObj&) = default;
    ~CSuperFinObj() override = default;

    std::unique_ptr<CModelObj> Clone() const override { return std::make_unique<CSuperFinObj>(*this); }

    // Block of schema 0x68, version 1: the financial-object block, then the
    // children's list.
    void Serialize(CArchive& ar) override;

    // The object itself or one of its children.
    bool IsSame(const CModelObj* other) const override;
    void SetInUse(uint32_t inUse) override;
    // Only without the detail rows (bit 2): its own date checks.
    void AddReportRows(CReportDef& report) override;
    // Its own flags first, then the children's, first hit wins.
    bool TestFlagBit(uint16_t bits) const override;
    void MarkDirty(uint16_t bits) override;
    void ClearFlags(uint16_t bits) override;
    void RemoveEffects() override;
    // Its parts belong to its plan with it.
    void SetPlan(CPlanContext* plan) override;
    void OnPlanEvent(int event, PlanEventData data) override;
    // Every child rebuilds: the plan removed the effects of all of them with
    // the object's own when it found the object dirty.
    void BuildEffects(CPlanContext& plan) override;
    void SetWholeYears(uint32_t wholeYears) override;
    void SetStartDate(CSDate start) override;
    void SetEndDate(CSDate end) override;

    int GetChildCount() const { return m_children.GetSize(); }
    CFinObj* GetChild(int index) const { return m_children.GetFinObj(index); }
    CFinObjA& GetChildren() { return m_children; }

protected:
    // A child index read from a file: -1 (none), or the index of a child of
    // the class; anything else is the archive error (badIndex out of range,
    // badClass for a child of another class).
    void CheckChildIndex(int16_t index, const CRuntimeClass* childClass) const;

private:
    template <typename Operation>
    void ForEachChild(Operation operation) const {
        for (int i = 0; i < m_children.GetSize(); ++i)
            if (CFinObj* child = m_children.GetFinObj(i)) operation(*child);
    }

    CFinObjA m_children;
};
