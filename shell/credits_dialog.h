#pragma once
// CCreditsDlg (template 8257): a black field in which the credits rise line
// by line, one pixel every 20 ms, forever. Each line of the table ends in a
// style code that is not shown: 8 a picture (the rest names a bitmap
// resource), 9 a heading, 10 a title, 13 a sub-heading, anything else an
// ordinary line; an empty line is a blank one. A line stays as many ticks as
// its style's height in pixels.

#include <memory>
#include <string>

#include "platform/win/framework/dialog_window.h"
#include "shell/shell_ids.h"
#include "toolkit/controls/selected_object.h"

constexpr UINT_PTR kCreditsTimerId = 150;
constexpr UINT kCreditsTimerMilliseconds = 20;
constexpr int kCreditsLineCount = 63;

// The credits, line by line, each with its style code last.
const char* CreditsLine(int index);

class CCreditsDlg : public CDialog {
    DECLARE_DYNAMIC(CCreditsDlg)
public:
    explicit CCreditsDlg(CWnd* parent = nullptr);
    ~CCreditsDlg() override;

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    void OnPaint() override;
    void OnOK() override;
    void OnDestroy() override;

    // What the field shows now: the line being shown (text without its
    // style code, or a picture's name), the table index of the next line,
    // and the line height in pixels.
    const std::string& GetCurrentText() const { return m_text; }
    int GetNextLine() const { return m_line; }
    int GetLineHeight() const { return m_lineHeight; }
    BOOL IsTimerRunning() const { return m_timerRunning; }

private:
    // The next line of the table becomes the current one, with its style.
    void TakeNextLine();
    void SetLineStyle(char code);
    void StartPicture();
    void FreePicture();
    void FreeFont();
    void StopTimer();

    int m_line = 0;
    int m_tick = 1;
    std::string m_text;
    int m_scrolled = 0;
    BOOL m_firstPaint = 1;
    BOOL m_newLine = 0;
    int m_lineHeight = 15;
    HWND m_area = nullptr;
    RECT m_areaRect{};  // in the dialog's client coordinates
    HBITMAP m_picture = nullptr;
    HDC m_pictureDC = nullptr;
    // The picture selected into m_pictureDC while it rises.
    std::unique_ptr<CSelectedObject> m_pictureSelection;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    BOOL m_showingPicture = 0;
    char m_style = ' ';
    HFONT m_font = nullptr;
    COLORREF m_color = RGB(255, 255, 255);
    BOOL m_timerRunning = 0;
};
