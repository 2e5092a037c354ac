#pragma once
// Bullet labels: a 3D static with a bullet icon at its left and word-wrapped
// black text beside it, without a frame. 1: a blue ball and bold 10-point
// text; 2: a red diamond and 3: a navy square, with regular 8-point text.

#include "toolkit/controls/static_3d.h"

class C3DBulCtl1 : public C3DStatic {
    DECLARE_DYNCREATE(C3DBulCtl1)
public:
    C3DBulCtl1();
};

class C3DBulCtl2 : public C3DStatic {
    DECLARE_DYNCREATE(C3DBulCtl2)
public:
    C3DBulCtl2();
};

class C3DBulCtl3 : public C3DStatic {
    DECLARE_DYNCREATE(C3DBulCtl3)
public:
    C3DBulCtl3();
};
