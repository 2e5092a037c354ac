/*
 * Assigns limit holders by deep copy, so no two share a cap.
 */
#include "core/app_model_item.h"

CAppModelItem& CAppModelItem::operator=(const CAppModelItem& other) {
    if (&other == this) return *this;
    CModelObj::operator=(other);
    m_cap = CloneAs(other.m_cap);
    return *this;
}
