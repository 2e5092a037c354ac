#include "plan/super_fin_obj.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/report_def.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSuperFinObj, CFinObj, CSuperFinObj::kSchema)

void CSuperFinObj::CheckChildIndex(int16_t index, const CRuntimeClass* childClass) const {
    if (index == -1) return;
    if (index < 0 || index >= GetChildCount()) throw CArchiveException(CArchiveException::badIndex);
    const CFinObj* child = GetChild(index);
    if (child == nullptr || !child->IsKindOf(childClass)) throw CArchiveException(CArchiveException::badClass);
}

void CSuperFinObj::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CSuperFinObj));
    CFinObj::Serialize(ar);
    m_children.Serialize(ar);
}

bool CSuperFinObj::IsSame(const CModelObj* other) const {
    if (CFinObj::IsSame(other)) return true;
    bool same = false;
    ForEachChild([&](CFinObj& child) { same = same || child.IsSame(other); });
    return same;
}

void CSuperFinObj::SetInUse(uint32_t inUse) {
    CFinObj::SetInUse(inUse);
    ForEachChild([&](CFinObj& child) { child.SetInUse(inUse); });
}

void CSuperFinObj::AddReportRows(CReportDef& report) {
    if (!report.TestBuildFlags(kReportDetailRows)) CFinObj::AddReportRows(report);
}

bool CSuperFinObj::TestFlagBit(uint16_t bits) const {
    if (CFinObj::TestFlagBit(bits)) return true;
    bool set = false;
    ForEachChild([&](CFinObj& child) { set = set || child.TestFlagBit(bits); });
    return set;
}

void CSuperFinObj::MarkDirty(uint16_t bits) {
    CFinObj::MarkDirty(bits);
    ForEachChild([&](CFinObj& child) { child.MarkDirty(bits); });
}

void CSuperFinObj::ClearFlags(uint16_t bits) {
    CFinObj::ClearFlags(bits);
    ForEachChild([&](CFinObj& child) { child.ClearFlags(bits); });
}

void CSuperFinObj::RemoveEffects() {
    CFinObj::RemoveEffects();
    ForEachChild([](CFinObj& child) { child.RemoveEffects(); });
}

void CSuperFinObj::OnPlanEvent(int event, PlanEventData data) {
    CFinObj::OnPlanEvent(event, data);
    m_children.BroadcastEvent(event, data);
}

void CSuperFinObj::SetPlan(CPlanContext* plan) {
    CFinObj::SetPlan(plan);
    m_children.SetPlan(plan);
}

void CSuperFinObj::BuildEffects(CPlanContext& plan) {
    // The plan's rebuild took the effects of every child with the object's
    // own (RemoveEffects), so every child builds again, not only the dirty
    // ones. Not a change of the plan: it is not told.
    ForEachChild([](CFinObj& child) { child.AddFlags(kFlagRebuild); });
    m_children.RegenerateDirty(plan);
}

void CSuperFinObj::SetWholeYears(uint32_t wholeYears) {
    CFinObj::SetWholeYears(wholeYears);
    ForEachChild([&](CFinObj& child) { child.SetWholeYears(wholeYears); });
}

void CSuperFinObj::SetStartDate(CSDate start) {
    CFinObj::SetStartDate(start);
    ForEachChild([&](CFinObj& child) { child.SetStartDate(start); });
}

void CSuperFinObj::SetEndDate(CSDate end) {
    CFinObj::SetEndDate(end);
    ForEachChild([&](CFinObj& child) { child.SetEndDate(end); });
}
