#include "toolkit/engines/printable_object.h"

#include <algorithm>

#include "platform/win/device_context.h"
#include "platform/win/framework/dc.h"
#include "platform/win/framework/view.h"
#include "platform/win/printer.h"
#include "platform/win/resources.h"

IMPLEMENT_DYNCREATE(C3DPrintableObject, C3DStatic)
IMPLEMENT_DYNCREATE(C3DPrnObjA, CObArray)

void C3DPrintableObject::GetTitle(std::string& title, int) { title.clear(); }
short C3DPrintableObject::GetSelection() { return static_cast<short>(m_selectedItem); }
void C3DPrintableObject::SetSelection(short item) { m_selectedItem = item; }
short C3DPrintableObject::GetItemCount() { return 3; }
short C3DPrintableObject::GetFirstItem() { return 0; }
void* C3DPrintableObject::GetDisplayOptions() { return nullptr; }
void C3DPrintableObject::SetOwner(void* owner) { m_owner = owner; }

BOOL C3DPrintableObject::OnPreparePrinting(CView* view, CPrintInfo* info) {
    return view ? view->DoPreparePrinting(info) : FALSE;
}

void C3DPrintableObject::OnBeginPrinting(CDC*, CPrintInfo*) {}
void C3DPrintableObject::OnPrint(CDC*, CPrintInfo*) {}
void C3DPrintableObject::OnEndPrinting(CDC*, CPrintInfo*) {}
int C3DPrintableObject::GetHeightForWidth(int width) { return width / 2; }
int C3DPrintableObject::GetLeftInset() { return 0; }
int C3DPrintableObject::GetRightInset() { return 0; }
BOOL C3DPrintableObject::PrintsAsBlock() { return TRUE; }

void C3DPrintableObject::ShowPrintable(BOOL show) {
    if (!m_hWnd) return;
    ::EnableWindow(m_hWnd, show);
    ::ShowWindow(m_hWnd, show ? SW_SHOW : SW_HIDE);
}

BOOL C3DPrintableObject::AcceptsCommand(UINT) { return FALSE; }

std::string ToolkitString(unsigned id) {
    std::string text;
    LoadStringText(AfxGetResourceHandle(), id, &text);
    return text;
}
BOOL C3DPrintableObject::DoCommand(UINT) { return TRUE; }

namespace {

// Whether the driver says it does the escape, and did it.
bool AskEscape(HDC dc, int escape, POINT* out) {
    int asked = escape;
    if (Escape(dc, QUERYESCSUPPORT, sizeof asked, &asked, nullptr) <= 0) return false;
    return Escape(dc, escape, 0, nullptr, out) > 0;
}

}  // namespace

RECT ComputePrintMargins(CDC* dc, int left, int top, int right, int bottom) {
    if (!dc || !dc->m_hAttribDC) return RECT{0, 0, 0, 0};
    const HDC attrib = dc->m_hAttribDC;
    // Where the printable area starts on the paper, and what the printer
    // cannot reach at the right and the bottom.
    POINT offset{0, 0};
    POINT unprintable{0, 0};
    if (!AskEscape(attrib, GETPRINTINGOFFSET, &offset)) offset = POINT{0, 0};
    POINT paper{0, 0};
    if (AskEscape(attrib, GETPHYSPAGESIZE, &paper)) {
        unprintable.x = paper.x - GetDeviceCaps(attrib, HORZRES) - offset.x;
        unprintable.y = paper.y - GetDeviceCaps(attrib, VERTRES) - offset.y;
    }
    const int dpiX = GetDeviceCaps(attrib, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(attrib, LOGPIXELSY);
    POINT corners[2] = {
        {std::max(0, MulDiv(left, dpiX, 2540) - offset.x), std::max(0, MulDiv(top, dpiY, 2540) - offset.y)},
        {std::max(0, MulDiv(right, dpiX, 2540) - unprintable.x),
         std::max(0, MulDiv(bottom, dpiY, 2540) - unprintable.y)},
    };
    DPtoLP(attrib, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
