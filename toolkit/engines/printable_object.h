#pragma once
// C3DPrintableObject: the base of every control that prints itself and takes
// part in a printed page (the graph and report controls and the result
// graphs and reports built on them). A view or an enclosing report collects,
// lays out, shows, titles and prints it through the virtual operations
// below; it presents one of several related items that buttons beside it
// switch between.
//
// ComputePrintMargins turns page margins into printer units; C3DPrnObjA is a
// list of printables that does not own them.

#include <string>

#include "platform/base/ob_array.h"
#include "platform/win/framework/print_info.h"
#include "toolkit/controls/static_3d.h"

class CDC;
class CView;

class C3DPrintableObject : public C3DStatic {
    DECLARE_DYNCREATE(C3DPrintableObject)
public:
    C3DPrintableObject() = default;

    // which: -1 the window title, -2 the second title, n >= 0 title n.
    virtual void GetTitle(std::string& title, int which);
    virtual short GetSelection();
    virtual void SetSelection(short item);
    virtual short GetItemCount();
    virtual short GetFirstItem();
    // The year range and display flags of a result report or graph; none here.
    virtual void* GetDisplayOptions();
    // The context of the report or printed plan that embeds the control.
    virtual void SetOwner(void* owner);
    virtual BOOL OnPreparePrinting(CView* view, CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Pixels: how tall the control wants to be at that width.
    virtual int GetHeightForWidth(int width);
    // In average character widths of the embedding report.
    virtual int GetLeftInset();
    virtual int GetRightInset();
    // True: an embedding report reserves the control's lines and gives it a
    // rectangle; false: the control paginates itself.
    virtual BOOL PrintsAsBlock();
    virtual void ShowPrintable(BOOL show);
    virtual BOOL AcceptsCommand(UINT id);
    virtual BOOL DoCommand(UINT id);

    BOOL m_printable = 1;        // a view collects the control for printing only while set
    int m_selectedItem = -1;     // low 16 bits; -1: no item chosen yet
    BOOL m_hasAssignedRect = 0;  // print into m_assignedRect instead of laying out a page
    RECT m_assignedRect{};       // printer logical units
    BOOL m_embedded = 0;         // a row of a report: drawn without its own border
    void* m_owner = nullptr;
};

// The four margins, given in hundredths of a millimetre (1270 is half an
// inch), in logical units of the printer less what the printer cannot reach;
// never negative. All zero without a context. The result is a set of margins
// (left, top, right, bottom), not a rectangle on the page.
RECT ComputePrintMargins(CDC* dc, int left, int top, int right, int bottom);

// A toolkit string of the program's resources; empty when it is not there.
std::string ToolkitString(unsigned id);

// Printables collected for a printed page; the array does not own them.
class C3DPrnObjA : public CObArray {
    DECLARE_DYNCREATE(C3DPrnObjA)
};
