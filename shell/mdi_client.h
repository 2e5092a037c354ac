#pragma once
// CMdiClient: the window behind the plan windows, painted with a picture
// centred in it ("backgrou.bmp" beside the program).

#include <string>

#include "platform/win/framework/wnd.h"

class CMdiClient : public CWnd {
    DECLARE_DYNCREATE(CMdiClient)
public:
    CMdiClient() = default;
    ~CMdiClient() override;

    // Replaces the picture by the file's; FALSE (no picture) when it cannot
    // be read.
    BOOL SetBitmap(const std::string& path);
    int GetBitmapWidth() const { return m_width; }
    int GetBitmapHeight() const { return m_height; }
    // The picture is drawn whole or not at all: left out while a shown plan
    // window lies over any of it, where a piece peeking out from under the
    // window would read as a leftover of the start-up picture. A plan window
    // that moves, changes size, shows, hides or closes tells the client, which
    // draws the picture's place again.
    void PlanWindowChanged();
    bool IsPictureCovered() const;

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    RECT PictureRect() const;

    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};
