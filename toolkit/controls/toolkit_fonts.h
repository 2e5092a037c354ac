#pragma once
// The toolkit's 37 shared fonts, made on first use and kept until shut-down.
// Indexes 6g + k: size group g = 0..5 is 8, 10, 12, 14, 16 or 24 points of
// "MS Sans Serif"; k = 0 regular, 1 underlined, 2 italic, 3 bold,
// 4 bold underlined, 5 bold italic. Index 36 is 6-point "Small Fonts".

#include <vector>

#include "platform/win/gdi_objects.h"

constexpr int kToolkitFontCount = 37;
constexpr int kSmallFontIndex = 36;

class CFontA {
public:
    CFontA() = default;
    CFontA(const CFontA&) = delete;
    CFontA& operator=(const CFontA&) = delete;
    virtual ~CFontA();

    // Makes font n and stores it in its slot; 0 for an index outside 0-36 or
    // when the system cannot make it.
    virtual BOOL CreateToolkitFont(int n);

    void SetSize(int count);  // null slots
    int GetSize() const { return static_cast<int>(m_fonts.size()); }
    HFONT GetAt(int n) const;
    void DeleteFont(int n);  // deletes font n and nulls its slot
    void DeleteAll();        // from the last slot down, deleting and removing

private:
    std::vector<HFONT> m_fonts;
};

// The logical font of index n (0-36), with the height for the given vertical
// pixels per inch; false for any other index.
bool ToolkitLogFont(int n, int pixelsPerInchY, LOGFONT* out);

// Font n, made on first use; null for an index outside 0-36 or when it cannot
// be made (it is tried again on the next request).
HFONT GetToolkitFont(int index);
void InitToolkitFonts();
void FreeToolkitFonts();
CFontA& ToolkitFontTable();
