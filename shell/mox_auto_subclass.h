#pragma once
// CMoxAutoSubClass: the program's own map for the toolkit's automatic
// subclassing, held by every panel dialog of the program. A control listed
// by id gets that id's 3D class whatever its kind; any other gets the class
// of its kind, which here differs from the toolkit's own choice for push
// buttons, edits, static texts, check boxes and radio buttons.

#include "toolkit/panels/auto_subclass.h"

class CMoxAutoSubClass : public CAutoSubClass {
    DECLARE_DYNCREATE(CMoxAutoSubClass)
public:
    CMoxAutoSubClass() = default;

    // 8 rows, one per control kind.
    const ControlClassEntry* GetKindMap() override;
    // 129 rows, one per control id.
    const ControlClassEntry* GetIdMap() override;
};
