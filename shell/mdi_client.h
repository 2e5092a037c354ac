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

protected:
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;

private:
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
};
