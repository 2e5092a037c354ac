/*
 * Checks, stores and resolves signed class references against the built-in and plan lists.
 */
#include "core/asset_class_ref.h"

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "platform/base/archive.h"

bool AssetClassRef::IsInRange(const CAssetClassSource& classes) const {
    // With 3 built-in classes, 0 to -2 pass and -3 fails.
    if (m_value <= 0) return -m_value < classes.GetBuiltInCount();
    return m_value - 1 < classes.GetPlanCount();
}

void AssetClassRef::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, static_cast<uint16_t>(kSchema));
    if (ar.IsStoring()) {
        ar << m_value;
        return;
    }
    int16_t raw = 0;
    ar >> raw;
    // The plan's own classes may be read after the references to them, so
    // only the built-in side can be checked here.
    const CAssetClassSource* classes = CurrentAssetClasses();
    // Without current lists the check is skipped; a plan reference out of range shows up later, as
    // null from ResolveAssetClassRef.
    if (raw <= 0 && classes != nullptr && -raw >= classes->GetBuiltInCount())
        throw CArchiveException(CArchiveException::generic);
    // Set only after the check, so a refused reference keeps its old value.
    m_value = raw;
}

CArchive& SerializeAssetClassRef(CArchive& ar, AssetClassRef& ref) {
    ref.Serialize(ar);
    return ar;
}

CAssetClass* ResolveAssetClassRef(AssetClassRef ref) { return ResolveAssetClassRef(ref, CurrentAssetClasses()); }

CAssetClass* ResolveAssetClassRef(AssetClassRef ref, const CAssetClassSource* classes) {
    if (classes == nullptr || !ref.IsInRange(*classes)) return nullptr;
    // Raw -2 gives built-in index 2, raw 3 gives plan index 2.
    return ref.IsBuiltIn() ? classes->GetBuiltIn(-ref.GetRaw()) : classes->GetPlanClass(ref.GetRaw() - 1);
}
