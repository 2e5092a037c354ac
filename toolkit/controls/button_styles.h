#pragma once
// The program's button styles: picture buttons with the frames, faces,
// layouts and icons of the program's dialogs. Each is made by its class name
// and only sets fields in its constructor; the detail-dialog buttons build on
// the flat "Win95" look.

#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/controls/style_class.h"

MOX_STYLE_CLASS(C3DBtnNorm, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnHelp, C3DPicBtn)
// Shows the partner's icon named by its "ExpertBtn" setting, when it loads
// from the co-branding library.
MOX_STYLE_CLASS(C3DBtnExpert, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnAdvice, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnBack, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnNext, C3DPicBtn)
// Its face is the picture file "onlibtn.bmp" beside the program, when that
// file reads as a bitmap.
MOX_STYLE_CLASS(C3DBtnOnline, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnWin95, C3DPicBtn)
MOX_STYLE_CLASS(C3DBtnOK, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnCancel, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnOKDtl, C3DBtnOK)
MOX_STYLE_CLASS(C3DBtnCancelDtl, C3DBtnCancel)
MOX_STYLE_CLASS(C3DBtnBackDtl, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnNextDtl, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnHelpDtl, C3DBtnWin95)
MOX_STYLE_CLASS(C3DPicBtnNew, C3DBtnWin95)
MOX_STYLE_CLASS(C3DPicBtnEdit, C3DBtnWin95)
MOX_STYLE_CLASS(C3DPicBtnDelete, C3DBtnWin95)
MOX_STYLE_CLASS(C3DPicBtnTImport, C3DBtnWin95)
MOX_STYLE_CLASS(C3DPicBtnFTaxImport, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnRecalc, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnSolve, C3DBtnWin95)
MOX_STYLE_CLASS(C3DBtnLightning, C3DBtnWin95)
MOX_STYLE_CLASS(C3DGrayTallPicBtn, C3DTallPicBtn)

// The string ids the two partner-dependent buttons read.
constexpr unsigned kExpertButtonKeyString = 6985;    // "ExpertBtn"
constexpr unsigned kOnlineButtonFileString = 50207;  // "onlibtn.bmp"
