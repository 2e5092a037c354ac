#pragma once
// CGridPopdown: what the date calendar and the rate pop-down share. A page of
// cells between two paging buttons (101 back, 102 forward) with a list below;
// Left and Right move one cell, Up and Down half a page; Tab switches between
// the grid and the list, and so does a click in either; Enter, Alt (or
// Alt+Down) and losing the focus to any window but the list take the shown
// value, or the list's entry while the list has the focus; a double click on
// an entry takes it; Esc puts the field's old text back. A click on a cell
// shows it chosen, then is taken after a pause that a timer ends, so the user
// sees what was picked.

#include <string>

#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/popdown_child.h"

class CGridPopdown;

// The average character width and the height of toolkit font 1, the units
// the pop-downs are laid out in.
int GridCharWidth();
int GridCharHeight();

constexpr UINT kGridPopdownBack = 101;
constexpr UINT kGridPopdownForward = 102;

// The list under the grid: Tab goes back to the grid, Enter and a double
// click take the entry, Esc cancels.
class CGridPopdownList : public C3DListBox {
    DECLARE_DYNCREATE(CGridPopdownList)
public:
    CGridPopdown* m_popdown = nullptr;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};

class CGridPopdown : public C3DPopdownChild {
    DECLARE_DYNAMIC(CGridPopdown)
public:
    // How long a clicked cell shows before it is taken, in milliseconds.
    static constexpr UINT kClickPause = 200;

    virtual int CellCount() const = 0;
    virtual RECT CellRect(int cell) const = 0;
    // The title above the cells.
    virtual std::string Title() const = 0;
    // The cell drawn chosen, -1 for none.
    virtual int ShownCell() const = 0;
    // A cell's caption; *current when it is today's (drawn in the second font).
    virtual std::string CellCaption(int cell, bool* current) const = 0;
    // Moves the shown value by cells; pages past the page's ends.
    virtual void MoveCells(int cells) = 0;
    // One page back (-1) or forward (1); false when a limit stops it.
    virtual bool Page(int direction) = 0;
    // Shows a clicked cell; false when the cell offers nothing.
    virtual bool ChooseCell(int cell) = 0;
    // Writes the shown value (or the list's entry) into the field and hides.
    virtual void Accept() = 0;
    // Puts the field's text back as it was when the pop-down opened.
    void Cancel();
    // Tab: between the grid and the list.
    virtual void SwitchFocusArea() = 0;

    BOOL m_listFocus = 0;
    std::string m_savedText;  // the field's text when the pop-down opened

protected:
    // The paging buttons with the toolkit's pictures, made with the window.
    void CreatePagingButtons();
    void CreateList(CGridPopdownList& list, UINT id);
    // Writes the text into the field, telling its parent when it changed.
    void WriteToField(const std::string& text);
    void StopClickPause();
    // The field's text, at most 50 characters.
    std::string FieldText() const;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Light grey with a raised edge, the title in the second font, the cells.
    void OnPaint() override;
    virtual HWND ListWindow() const = 0;
    // Where the title and the cells lie: from the left edge 10 pixels in.
    virtual RECT TitleRect() const = 0;

    C3DPicBtn m_backButton;
    C3DPicBtn m_forwardButton;

private:
    void OnClick(POINT p);
};
