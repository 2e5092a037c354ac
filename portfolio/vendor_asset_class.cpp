/*
 * Stores and loads vendor class names with their numbers, and finds one by a linear search for the
 * exact name.
 */
#include "portfolio/vendor_asset_class.h"

#include "core/archive_block.h"
#include "core/eff_gen.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CVendorAssetClass, CModelObj, CVendorAssetClass::kSchema)
IMPLEMENT_SERIAL(CVendorAssetClassA, CGenPtrA, CVendorAssetClassA::kSchema)

void CVendorAssetClass::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CVendorAssetClass));
    CModelObj::Serialize(ar);
    if (ar.IsStoring())
        ar << m_name << m_classNumber;
    else
        ar >> m_name >> m_classNumber;
}

CVendorAssetClass* CVendorAssetClassA::FindByName(const std::string& name) const {
    for (int i = 0; i < GetSize(); ++i) {
        CVendorAssetClass* vendorClass = GetVendorClass(i);
        // Empty places in the array are passed over.
        if (vendorClass != nullptr && vendorClass->GetName() == name) return vendorClass;
    }
    return nullptr;
}

// A list whose block fails to load keeps none of what it read.
void CVendorAssetClassA::Serialize(CArchive& ar) try {
    CArchiveBlock block(ar, 1, RUNTIME_CLASS(CVendorAssetClassA));
    CGenPtrA::Serialize(ar);
    if (ar.IsLoading()) CheckLoadedElements(*this, RUNTIME_CLASS(CVendorAssetClass));
    // Ended inside the try block, so that an error raised here also reaches the handler below.
    block.End();
} catch (...) {
    // A failed save leaves the list as it is; in both cases the error goes on to the caller.
    if (ar.IsLoading()) RemoveAll();
    throw;
}
