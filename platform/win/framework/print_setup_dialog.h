#pragma once
// The Print Setup dialog: the default printer and the orientation it prints
// in, read from and written to the application's device mode
// (CWinApp::GetPrinterDeviceDefaults). A test answer stands in for the user:
// it gets the dialog once it shows (to look at it or click its controls)
// and answers the button pressed, IDOK or IDCANCEL.

#include <functional>

#include "platform/win/printer.h"
#include "platform/win/win_types.h"

// The dialog's controls.
constexpr int kPrintSetupPrinterName = 1088;
constexpr int kPrintSetupPortrait = 1056;
constexpr int kPrintSetupLandscape = 1057;

using PrintSetupAnswer = std::function<int(HWND dialog)>;
// Returns the answer it replaces; an empty one leaves the dialog to the user.
PrintSetupAnswer SetPrintSetupAnswer(PrintSetupAnswer answer);

// Runs the dialog over the application's device mode, owned by owner; IDOK
// once the choice is stored, IDCANCEL when nothing changed. Without a
// printer a message says so and nothing changes (IDCANCEL).
int RunPrintSetupDialog(HWND owner);

// The page the application's printer prints on: the default printer's,
// turned when its device mode says landscape.
PrinterSetup ApplicationPrinterSetup();
