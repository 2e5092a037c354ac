#pragma once
// Dialog data exchange: DoDataExchange of a window moves each member to its
// control (loading) or back with checks (saving). A check that fails tells
// the user, puts the focus on the control that was being exchanged and
// throws CUserException, which UpdateData catches: no exception leaves it.

#include <string>

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

class CWnd;

// Thrown by CDataExchange::Fail after the user was told.
class CUserException : public CObject {
    DECLARE_DYNAMIC(CUserException)
};

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_pDlgWnd(dialog), m_bSaveAndValidate(saveAndValidate) {}

    // The control of an id, remembered as the one a failure goes back to.
    HWND PrepareCtrl(int id);
    // The same for an edit control: a failure also selects its whole text.
    HWND PrepareEditCtrl(int id);
    // Focus (and, for an edit, the selection) to the last prepared control,
    // then CUserException.
    [[noreturn]] void Fail();

    CWnd* m_pDlgWnd;
    BOOL m_bSaveAndValidate;
    HWND m_hWndLastControl = nullptr;
    bool m_bEditLastControl = false;
};

// Text and integers between a member and a control's text. A text that is not
// a whole number fails the exchange with framework message 61712.
void DDX_Text(CDataExchange* dx, int id, std::string& value);
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, UINT& value);
// A check box's state: 0, 1 or 2 (indeterminate).
void DDX_Check(CDataExchange* dx, int id, int& value);
// A group of radio buttons starting at id (WS_GROUP to the next WS_GROUP): the
// index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* dx, int id, int& value);
// Binds a control object to the dialog's control the first time.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);

// After a DDX_Text of the same member: fails with framework message 61714,
// "Please enter an integer between %1 and %2.", when saving a value outside
// minimum..maximum.
void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum);

// Framework message ids.
constexpr UINT AFX_IDP_PARSE_INT = 61712;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 61714;
