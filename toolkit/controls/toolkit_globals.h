#pragma once
// The toolkit's process-wide state: started once by the application after its
// document templates are registered, shut down once at exit. Everything runs
// on the user-interface thread; nothing is locked.

#include <memory>

#include "platform/win/gdi_objects.h"
#include "platform/win/win_types.h"

class C3DPopdownChild;
class C3DPopdownCalc;
class C3DPopdownCalndr;

// The bitmaps the application passes for the radio-button and check-box faces.
constexpr UINT kRadioFacesBitmapId = 225;
constexpr UINT kCheckFacesBitmapId = 214;

class CToolkitGlobals {
public:
    CToolkitGlobals() = default;
    CToolkitGlobals(const CToolkitGlobals&) = delete;
    CToolkitGlobals& operator=(const CToolkitGlobals&) = delete;
    // Shuts down (when not done yet) and lets go of the face bitmaps.
    virtual ~CToolkitGlobals();

    // Installs the user's regional settings, reads the display, readies the
    // font table, links in the control styles, starts the engines, makes the
    // shared pop-downs and loads the face bitmaps (ids of 0 load none).
    // Every step tolerates failure silently: a bitmap that cannot be loaded
    // leaves its faces empty, a display that cannot be asked counts as
    // monochrome.
    void Startup(UINT radioBitmapId, UINT checkBitmapId);
    // Ends the engines, destroys the shared pop-downs, lets go of the bitmaps
    // and fonts. Once per run;
    // later calls do nothing.
    void Shutdown();

    // The shared pop-down child, calculator and calendar, each made with its
    // window (a pop-down that cannot be made stays null); and their end.
    void CreatePopdowns();
    void DestroyPopdowns();

    // Text roles: 2 bold, 3 italic, 4 bold italic, anything else regular.
    HFONT GetRoleFont(int role) const;

    BOOL m_oldWindows = 1;    // 1 on systems older than the 3D look
    BOOL m_colorDisplay = 1;  // the display shows pure colours nearly exactly
    HBITMAP m_radioFaces = nullptr;
    HBITMAP m_checkFaces = nullptr;
    BOOL m_popdownActive = 0;  // set while a shared pop-down shows
    std::unique_ptr<C3DPopdownChild> m_popdownChild;
    std::unique_ptr<C3DPopdownCalc> m_calculator;
    std::unique_ptr<C3DPopdownCalndr> m_calendar;
};

CToolkitGlobals& ToolkitGlobals();

// The engines stand above this library: they hand in the steps that start
// them with the toolkit (after the font table) and end them first at
// shut-down.
struct ToolkitEngineSteps {
    void (*startup)(const CToolkitGlobals& globals) = nullptr;
    void (*shutdown)() = nullptr;
};
void SetToolkitEngineSteps(const ToolkitEngineSteps& steps);

// The colour the display shows for c when it lies within 30 (summed over red,
// green and blue) of c, else 0; 0 when the display cannot be asked.
COLORREF GetNearColor(COLORREF c);
// 1 when pure blue, green and red all show nearly exactly.
BOOL IsColorDisplay();
