#include "interview/register_column_set.h"

#include "core/format_amount.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "interview/fin_obj_reg_ctl.h"
#include "interview/model/date_entry.h"
#include "interview/model/rate_entry.h"
#include "interview/plan_window.h"
#include "interview/rate_ctl.h"
#include "interview/sdate_ctl.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/message_box.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "shell/mox_app.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/dialog_units.h"
#include "toolkit/controls/edit_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

namespace {

// Rows of 12 dialog units of the toolkit's font 3; headings drawn flat.
constexpr int kRowHeightUnits = 12;
constexpr int kRowFont = 3;
constexpr WORD kHeadingFormat = 0x825;
constexpr COLORREF kDisplayGrey = RGB(128, 128, 128);

int LoadLimit(uint32_t id, int fallback) {
    double value = 0;
    return LoadNumberString(value, id) ? static_cast<int>(value) : fallback;
}

const CRuntimeClass* ControlClassOf(RegisterControl control) {
    switch (control) {
    case RegisterControl::Edit:
    case RegisterControl::Text: return RUNTIME_CLASS(C3DEdit);
    case RegisterControl::CalcEditNoCents: return RUNTIME_CLASS(C3DCalcEditNoCents);
    case RegisterControl::Display: return RUNTIME_CLASS(C3DStatic);
    case RegisterControl::DropDown: return RUNTIME_CLASS(C3DCombo);
    case RegisterControl::Rate: return RUNTIME_CLASS(CRateCtl);
    case RegisterControl::Date: return RUNTIME_CLASS(CSDateCtl);
    case RegisterControl::SpinPercent: return RUNTIME_CLASS(C3DSpinPercent);
    }
    return RUNTIME_CLASS(C3DEdit);
}

const char* WindowClassOf(RegisterControl control) {
    if (control == RegisterControl::Display) return StaticWndClassName();
    if (control == RegisterControl::DropDown) return ComboWndClassName();
    return EditWndClassName();
}

std::string WindowText(HWND hwnd) {
    if (!hwnd) return std::string();
    const int length = ::GetWindowTextLength(hwnd);
    std::string text(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

}  // namespace

CRegisterColumnSet::CRegisterColumnSet() {
    for (int i = 0; i < kMaxRegisterColumns; ++i) {
        RegisterColumn& column = m_columns[i];
        column.controlClass = RUNTIME_CLASS(C3DEdit);
        column.windowClass = EditWndClassName();
        column.align = i == 0 ? kRegisterAlignLeft : kRegisterAlignRight;
        column.style = i == 0 ? register_style::kLeftColumn : register_style::kRightAligned;
    }
    m_limits.limitA = LoadLimit(register_message::kLimitA, m_limits.limitA);
    m_limits.limitB = LoadLimit(register_message::kLimitB, m_limits.limitB);
}

void CRegisterColumnSet::DefineColumn(int column, int headerId, uint32_t type) {
    if (column < 1 || column > kMaxRegisterColumns) return;
    const RegisterColumnShape shape = RegisterColumnShapeOf(type);
    RegisterColumn& c = m_columns[column - 1];
    c.headerId = headerId;
    c.type = type;
    c.controlClass = ControlClassOf(shape.control);
    c.windowClass = WindowClassOf(shape.control);
    c.style = shape.style;
    c.align = shape.align;
    c.extraWidth = shape.dropButtonWidth ? GetSystemMetrics(SM_CXVSCROLL) : 0;
}

void CRegisterColumnSet::SetDateOrderCheck(int startColumn, int endColumn, unsigned message) {
    m_dateOrder = RegisterDateOrder{true, startColumn, endColumn, message};
}

const RegisterColumn* CRegisterColumnSet::Column(int column) const {
    if (column < 1 || column > m_count) return nullptr;
    return &m_columns[column - 1];
}

void CRegisterColumnSet::DefineListColumns(CWnd& dialog, CFinObjRegCtl& list, int enterAsTab) const {
    list.m_columnCount = m_count;
    for (int c = 1; c <= m_count; ++c) {
        const RegisterColumn& column = m_columns[c - 1];
        HWND header = ::GetDlgItem(dialog.GetSafeHwnd(), column.headerId);
        RECT r{0, 0, 0, 0};
        if (header) ::GetWindowRect(header, &r);
        const int width = r.right - r.left;
        list.SetColumn(c, width, width, column.align, WindowText(header).c_str(), column.controlClass,
                       column.windowClass.c_str(), column.style, column.extraWidth);
    }
    list.m_itemHeight = DlgUnitsToPixelsY(kRowHeightUnits, kRowFont);
    list.m_headingFrameStyle = 0;
    list.m_headingFormat = kHeadingFormat;
    list.m_keepNewRow = 0;
    CMoxApp* app = GetMoxApp();
    list.m_beepOnCommit = app && app->GetProgramProfile().GetBeepOnRecord() ? 1 : 0;
    list.m_enterMovesAcross = enterAsTab == 1 ? 1 : 0;
    list.CreateColumnEdits();
}

bool CRegisterColumnSet::PrepareControl(CFinObjRegCtl& list, int column) {
    RegisterColumn& c = m_columns[column - 1];
    c.control = list.GetColumnObject(column);
    if (!c.control) return false;
    if (auto* date = dynamic_cast<CSDateCtl*>(c.control)) {
        date->m_yearOnly = (c.type & register_column::kDateYearOnly) ? 1 : 0;
        date->m_startDateMode = (c.type & register_column::kDateNoPast) ? 0 : 1;
        date->SetDate(CSDate(), TRUE, FALSE);
    } else if (auto* rate = dynamic_cast<CRateCtl*>(c.control)) {
        rate->ClearList(RateSpec::FixedThousandths(0));
    } else if (auto* combo = dynamic_cast<C3DCombo*>(c.control)) {
        combo->m_frame = 0;
        return true;
    } else if (auto* display = dynamic_cast<C3DStatic*>(c.control)) {
        display->m_textColor = kDisplayGrey;
    } else if (c.controlClass == RUNTIME_CLASS(C3DEdit)) {
        auto* edit = static_cast<C3DEdit*>(c.control);
        edit->m_frame = 0;
        edit->SendMessage(EM_LIMITTEXT, kRegisterTextLimit);
    }
    return false;
}

HWND CRegisterColumnSet::ControlWindow(int column) const {
    const RegisterColumn* c = Column(column);
    return c && c->control ? c->control->GetSafeHwnd() : nullptr;
}

std::string CRegisterColumnSet::GetColumnText(int column) const { return WindowText(ControlWindow(column)); }

CSDate CRegisterColumnSet::GetColumnDate(int column) const {
    const RegisterColumn* c = Column(column);
    return c ? ReadRegisterDate(c->type, GetColumnText(column), FindWindowPlan(ControlWindow(column)))
             : CSDate(CSDate::kInvalid);
}

RateSpec CRegisterColumnSet::GetColumnRate(int column) const {
    return ReadRateText(GetColumnText(column), FindWindowPlan(ControlWindow(column)));
}

CCell CRegisterColumnSet::GetColumnAmount(int column) const {
    const ParsedAmount parsed = ParseAmount(GetColumnText(column));
    return CCell(parsed ? parsed.value : 0.0);
}

void CRegisterColumnSet::FailColumn(CDataExchange* pDX, int column, unsigned message) const {
    pDX->m_hWndLastControl = ControlWindow(column);
    pDX->m_bEditLastControl = false;
    MoxMessageBox(message, MB_OK, -1);
    pDX->Fail();
}

void CRegisterColumnSet::FailColumnText(CDataExchange* pDX, int column, const std::string& text) const {
    pDX->m_hWndLastControl = ControlWindow(column);
    pDX->m_bEditLastControl = false;
    AfxMessageBox(text.c_str(), MB_OK);
    pDX->Fail();
}

void CRegisterColumnSet::ValidateColumn(CDataExchange* pDX, CFinObjRegCtl& list, int column) const {
    const RegisterColumn* c = Column(column);
    if (!c || RegisterRuleOf(c->type) == RegisterRule::None) return;
    const std::string text = GetColumnText(column);
    const RegisterCellCheck check =
        CheckRegisterCell(c->type, text, FindWindowPlan(list.m_hWnd), m_limits, list.m_rowModified != 0);
    if (!check.Accepted()) {
        pDX->m_hWndLastControl = ControlWindow(column);
        pDX->m_bEditLastControl = false;
        MoxMessageBoxFmt(check.message, MB_OK, FALSE, check.first.empty() ? nullptr : check.first.c_str(),
                         check.second.empty() ? nullptr : check.second.c_str());
        pDX->Fail();
    }
    if (check.text != text) {
        // Rewriting the text is no change of the user's.
        const BOOL quiet = list.m_noticesSuppressed;
        list.m_noticesSuppressed = 1;
        ::SetWindowText(ControlWindow(column), check.text.c_str());
        list.m_noticesSuppressed = quiet;
    }
}

void CRegisterColumnSet::CheckDateOrder(CDataExchange* pDX) const {
    if (!m_dateOrder.on) return;
    const CSDate start = GetColumnDate(m_dateOrder.startColumn);
    const CSDate end = GetColumnDate(m_dateOrder.endColumn);
    const CMoxDoc* plan = FindWindowPlan(ControlWindow(m_dateOrder.startColumn));
    const CStrDateA* events = plan != nullptr ? plan->GetEventDateSource() : nullptr;
    if (IsReadableDate(start) && IsReadableDate(end) && MonthBefore(end, start, events))
        FailColumn(pDX, m_dateOrder.startColumn, m_dateOrder.message);
}
