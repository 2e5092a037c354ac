/*
 * Finds a bitmap resource, makes one device bitmap of it for the first user and shares that handle
 * until the last user releases it. Acquire and AcquireFor both go through AcquireOn, which loads
 * and locks the resource, has CreateBitmap build the bitmap and then forgets the resource
 * pointers. The user count decides everything: it rises only once a bitmap exists, and Release
 * deletes the bitmap and palette when it reaches zero. Each successful acquire therefore needs one
 * Release.
 */
#include "toolkit/controls/bitmap_resource.h"

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/paint.h"
#include "platform/win/resources.h"
#include "toolkit/controls/dib.h"

CBitmapResource::CBitmapResource(HINSTANCE instance, const char* name, BOOL loadNow, BOOL makePalette,
                                 BOOL paletteInBackground, BOOL keepPalette)
    : m_makePalette(makePalette), m_paletteInBackground(paletteInBackground), m_keepPalette(keepPalette), m_name(name),
      m_instance(instance) {
    // A quoted name is copied because the caller's buffer may be gone by the time a later Load
    // uses it. An integer id is only a number in the pointer and must not be read as text.
    if (name && !IS_INTRESOURCE(name)) {
        m_nameText = name;
        m_name = m_nameText.c_str();
    }
    if (loadNow) Load();
}

CBitmapResource::~CBitmapResource() {
    if (m_palette) DeleteObject(m_palette);
    if (m_bitmap) DeleteObject(m_bitmap);
}

bool CBitmapResource::Load() {
    if (m_loaded) return true;
    HINSTANCE module = m_instance ? m_instance : AfxGetInstanceHandle();
    m_found = m_name ? FindResource(module, m_name, RT_BITMAP) : nullptr;
    if (!m_found) return false;
    m_loaded = LoadResource(module, m_found);
    m_size = m_loaded ? SizeofResource(module, m_found) : 0;
    return m_loaded != nullptr;
}

HBITMAP CBitmapResource::AcquireOn(HWND window, HDC hdc) {
    if (m_users == 0) {
        bool made = false;
        if (Load()) {
            m_data = static_cast<const BYTE*>(LockResource(m_loaded));
            made = m_data && CreateBitmap(window, hdc);
        }
        // The device bitmap is all the users need; the resource is found again
        // should it ever be made anew.
        m_data = nullptr;
        m_loaded = nullptr;
        m_found = nullptr;
        m_size = 0;
        // A failed attempt leaves the count at 0, so the next caller tries again from the start.
        if (!made) return nullptr;
    }
    ++m_users;
    return m_bitmap;
}

HBITMAP CBitmapResource::Acquire(HWND window) { return AcquireOn(window, nullptr); }

HBITMAP CBitmapResource::AcquireFor(HDC hdc) { return hdc ? AcquireOn(nullptr, hdc) : nullptr; }

void CBitmapResource::Release() {
    // The count is unsigned, so it is tested before the decrement; a surplus Release stays at 0
    // instead of wrapping to 65535.
    if (m_users > 0) --m_users;
    if (m_users > 0) return;
    if (m_bitmap) DeleteObject(m_bitmap);
    if (m_palette) DeleteObject(m_palette);
    m_bitmap = nullptr;
    m_palette = nullptr;
}

BOOL CBitmapResource::CreateBitmap(HWND window, HDC hdc) {
    DibLayout layout;
    if (!m_data || !ParseDibHeader(m_data, m_size, true, &layout)) return FALSE;
    HDC dc = hdc;
    if (!dc) {
        if (!window) return FALSE;
        dc = GetDC(window);
        if (!dc) return FALSE;
    }
    HPALETTE palette = m_makePalette ? MakePalette() : nullptr;
    HPALETTE previous = nullptr;
    if (palette) {
        // The palette has to be selected and realised before CreateDIBitmap, which converts the
        // DIB's colours through the context's current palette.
        previous = SelectPalette(dc, palette, m_paletteInBackground);
        RealizePalette(dc);
    }
    if (m_bitmap) DeleteObject(m_bitmap);
    m_bitmap = CreateDIBitmap(dc, reinterpret_cast<const BITMAPINFOHEADER*>(m_data), CBM_INIT,
                              m_data + layout.headerSize + layout.tableBytes,
                              reinterpret_cast<const BITMAPINFO*>(m_data), DIB_RGB_COLORS);
    if (palette) {
        // The caller's context is left as it came.
        SelectPalette(dc, previous, m_paletteInBackground);
        // A palette can be deleted only after it is deselected, hence the order. A kept one
        // replaces and frees its predecessor and then belongs to this object.
        if (m_keepPalette) {
            if (m_palette) DeleteObject(m_palette);
            m_palette = palette;
        } else {
            DeleteObject(palette);
        }
    }
    // Only a context fetched here is released; one passed in stays the caller's.
    if (!hdc) ReleaseDC(window, dc);
    return m_bitmap ? TRUE : FALSE;
}

HPALETTE CBitmapResource::MakePalette() const {
    DibLayout layout;
    // m_data is set only while AcquireOn is making the bitmap, so at other times the result is
    // null.
    if (!m_makePalette || !m_data || !ParseDibHeader(m_data, m_size, false, &layout)) return nullptr;
    return CreatePaletteFromColorTable(m_data + layout.headerSize, layout.numColors, layout.entrySize);
}
