#pragma once
// The default printer's page orientation (1 portrait, 2 landscape), which
// the application reads at start-up and keeps at shut-down, and its copy in
// the program's profile. The profile copy is named by toolkit strings (the
// key 30503, its default 30510, the texts 30511 for portrait and 30512 for
// landscape); while any of them is missing from the string table the two
// profile operations do nothing and answer false.

// The application's default printer: its device mode and names.
bool GetPrinterDefaults();
// True with 1 or 2 when the device mode marks its orientation and holds one
// of those; otherwise false and `orientation` is left as it is.
bool GetPrinterOrientation(short& orientation);
// True when written (the device mode marks the orientation field).
bool SetPrinterOrientation(short orientation);
bool LoadSavedPrinterOrientation(short& orientation);
bool SaveSavedPrinterOrientation(short orientation);
