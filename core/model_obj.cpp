/*
 * Stores and reloads the in-use flag of plan objects, and passes object pointers through an
 * archive.
 */
#include "core/model_obj.h"

#include "core/archive_block.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CModelObj, CObject, CModelObj::kSchema)

void CModelObj::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CModelObj));
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_inUse;
    } else if (block.GetVersion() >= 2) {
        ar >> m_inUse;
    } else {
        // Set explicitly, since the object being loaded into may already hold 0.
        m_inUse = 1;
    }
}

std::unique_ptr<CModelObj> CModelObj::Clone() const { return std::make_unique<CModelObj>(*this); }

void CModelObj::AddReportRows(CReportDef&) {}

CArchive& operator<<(CArchive& ar, const CModelObj* object) {
    ar.WriteObject(object);
    return ar;
}

CArchive& operator>>(CArchive& ar, CModelObj*& object) {
    // The class handed to ReadObject is what makes the downcast valid.
    object = static_cast<CModelObj*>(ar.ReadObject(RUNTIME_CLASS(CModelObj)));
    return ar;
}
