/*
 * Scope holders for GDI objects: destruction puts back the context's earlier object, then deletes
 * whatever the holder owns.
 */
#include "toolkit/controls/selected_object.h"

#include "platform/win/device_context.h"

CDrawingObject::~CDrawingObject() {
    if (m_object) DeleteObject(m_object);
}

CSelectedObject::CSelectedObject(HDC dc, HGDIOBJ object, Ownership ownership)
    : m_dc(dc), m_owned(ownership == kOwned ? object : nullptr) {
    Select(object);
}

CSelectedObject::~CSelectedObject() {
    // Restoring comes first because DeleteObject fails on a pen or brush that is still selected
    // into a context.
    if (m_previous) SelectObject(m_dc, m_previous);
    if (m_owned) DeleteObject(m_owned);
}

void CSelectedObject::Select(HGDIOBJ object) {
    if (!object) return;
    HGDIOBJ replaced = SelectObject(m_dc, object);
    if (!m_previous) m_previous = replaced;
}

CSelectedPen::CSelectedPen(HDC dc, COLORREF colour) : CSelectedObject(dc, CreatePen(PS_SOLID, 1, colour), kOwned) {}
