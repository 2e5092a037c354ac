#pragma once
// CBitmapResource: a bitmap resource shared by several windows. The device
// bitmap is made when the first user comes and deleted when the last one
// goes, so it exists once however many windows show it.

#include <string>

#include "platform/win/win_types.h"

class CBitmapResource {
public:
    // name: a quoted resource name (copied) or MAKEINTRESOURCE(id); instance
    // null: the program's own module. With loadNow the resource is found and
    // loaded at once; the device bitmap still waits for the first user.
    CBitmapResource(HINSTANCE instance, const char* name, BOOL loadNow = 0, BOOL makePalette = 1,
                    BOOL paletteInBackground = 0, BOOL keepPalette = 1);
    // Deletes the palette and the bitmap, users or not.
    ~CBitmapResource();
    CBitmapResource(const CBitmapResource&) = delete;
    CBitmapResource& operator=(const CBitmapResource&) = delete;

    // One more user: the bitmap, made on the window's context (or the given
    // one) when nobody held it. 0 when it cannot be loaded or made; the user
    // is not counted then.
    HBITMAP Acquire(HWND window);
    HBITMAP AcquireFor(HDC hdc);
    // One user less; the last one deletes the bitmap and the palette.
    void Release();

    // Makes the device bitmap from the loaded resource, on hdc or, when null,
    // on the window's context (no window: failure). With the make-palette
    // flag, the resource's palette is realised first; it is kept only with
    // the keep-palette flag.
    BOOL CreateBitmap(HWND window, HDC hdc);
    // A palette of the loaded resource's colour table; null when the
    // make-palette flag is clear, nothing is loaded or there is no table.
    HPALETTE MakePalette() const;

    HBITMAP GetBitmap() const { return m_bitmap; }
    HPALETTE GetPalette() const { return m_palette; }
    WORD GetUserCount() const { return m_users; }
    const char* GetName() const { return m_name; }

    BOOL m_makePalette;
    BOOL m_paletteInBackground;  // the force-background argument when the palette is selected
    BOOL m_keepPalette;

private:
    // Finds and loads the resource when not loaded yet; false when missing.
    bool Load();
    HBITMAP AcquireOn(HWND window, HDC hdc);

    std::string m_nameText;  // the owned copy of a quoted name
    const char* m_name;      // m_nameText, or an id in the pointer
    HINSTANCE m_instance;
    HRSRC m_found = nullptr;
    HGLOBAL m_loaded = nullptr;
    const BYTE* m_data = nullptr;  // the locked packed DIB while the bitmap is made
    DWORD m_size = 0;              // its bytes, to check it against
    HBITMAP m_bitmap = nullptr;
    HPALETTE m_palette = nullptr;
    WORD m_users = 0;
};
