#pragma once
// The desktop's print dialog, shaped like the Windows PrintDlg call: the
// printers the desktop's print system knows, with printing to a PDF file
// always offered (also where no printer is installed), the page range, the
// copies, and the orientation of the printer's device mode (Print Setup).
// OK hands back a printer context for the choice: its pages go to the
// printer through the print system, or into the PDF file. Cancel hands back
// nothing, and no file is written.
//
// Tests stand in for the user with an answer: the dialog is made as for the
// user, and the answer, told what it offers, takes the place of the user's
// clicks.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/win_types.h"

// The dialog's record: the caller fills the owner, the device mode and
// names (as CWinApp::GetPrinterDeviceDefaults gives them), the flags and
// the pages; OK fills the context, the pages chosen, the copies and flags.
struct PRINTDLG {
    HWND hwndOwner = nullptr;
    HGLOBAL hDevMode = nullptr;
    HGLOBAL hDevNames = nullptr;
    HDC hDC = nullptr;  // with PD_RETURNDC: the chosen printer; the caller deletes it
    DWORD Flags = 0;
    WORD nFromPage = 1;
    WORD nToPage = 0xFFFF;
    WORD nMinPage = 1;
    WORD nMaxPage = 0xFFFF;  // 0xFFFF: the job does not know its pages yet
    WORD nCopies = 1;
    // in: the PDF file the dialog offers for a print to a file (empty: the
    // dialog's own); the user may change it
    std::string outputFile;
};

constexpr DWORD PD_ALLPAGES = 0x0;
constexpr DWORD PD_PAGENUMS = 0x2;      // out: the user chose pages nFromPage..nToPage
constexpr DWORD PD_NOPAGENUMS = 0x8;    // in: no page range is offered
constexpr DWORD PD_COLLATE = 0x10;      // out: copies are collated
constexpr DWORD PD_PRINTTOFILE = 0x20;  // out: the pages go to a PDF file
constexpr DWORD PD_RETURNDC = 0x100;    // in: hand back the chosen printer's context

// TRUE on OK (with PD_RETURNDC, hDC holds the context; FALSE when it could
// not be made), FALSE on Cancel.
BOOL PrintDlg(PRINTDLG* pd);

// What the dialog offers as it opens.
struct PrintDialogOffer {
    std::vector<std::string> printers;  // the print system's printers
    std::string fileEntry;              // the entry that prints to a PDF file
    std::string selected;               // the entry chosen as it opens
    bool pageRange = false;             // whether a page range may be chosen
    int minPage = 1;
    int maxPage = 1;
    bool landscape = false;
    std::string file;  // the PDF file its file field holds
};

// What the user did in the dialog.
struct PrintDialogChoice {
    bool ok = false;
    std::string printer;                       // a printer of the offer; empty: the PDF file
    std::string file;                          // the PDF file, when printing to a file
    std::optional<std::pair<int, int>> pages;  // a range, first and last; none: all
    int copies = 1;
};

// The user who prints every page to the PDF file at path.
PrintDialogChoice PrintToFileChoice(const std::string& path);

using PrintDialogAnswer = std::function<PrintDialogChoice(const PrintDialogOffer&)>;
// Returns the answer it replaces; an empty one leaves the dialog to the user.
PrintDialogAnswer SetPrintDialogAnswer(PrintDialogAnswer answer);
