#include "core/app_model_item.h"

CAppModelItem& CAppModelItem::operator=(const CAppModelItem& other) {
    if (&other == this) return *this;
    CModelObj::operator=(other);
    SetCap(CloneAs(other.m_cap));
    return *this;
}

void CAppModelItem::SetCap(CCap* cap) {
    if (cap == m_cap) return;
    delete m_cap;
    m_cap = cap;
}
