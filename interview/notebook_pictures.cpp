#include "interview/notebook_pictures.h"

BOOL DrawBackgroundTexture(HDC, const RECT&) { return FALSE; }
BOOL DrawPageTexture(HDC, const RECT&) { return FALSE; }
