#include "shell/mox_auto_subclass.h"

#include <vector>

#include "toolkit/controls/button_styles.h"
#include "toolkit/controls/combo_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/frame_3d.h"
#include "toolkit/controls/list_box_3d.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CMoxAutoSubClass, CAutoSubClass)

namespace {

// A run of control ids that share a class; a single id is a run of one.
struct IdRun {
    LONG first;
    LONG last;
    const CRuntimeClass* runtimeClass;
};

std::vector<ControlClassEntry> ExpandRuns(std::initializer_list<IdRun> runs) {
    std::vector<ControlClassEntry> rows;
    for (const IdRun& run : runs)
        for (LONG id = run.first; id <= run.last; ++id) rows.push_back({id, run.runtimeClass});
    rows.push_back({kControlMapEnd, nullptr});
    return rows;
}

}  // namespace

const ControlClassEntry* CMoxAutoSubClass::GetKindMap() {
    static const ControlClassEntry map[] = {
        {kKindPushButton, RUNTIME_CLASS(C3DBtnWin95)},
        {kKindListBox, RUNTIME_CLASS(C3DListBox)},
        {kKindEdit, RUNTIME_CLASS(C3DEditLimitText65)},
        {kKindComboBox, RUNTIME_CLASS(C3DCombo)},
        {kKindStatic, RUNTIME_CLASS(C3DText8)},
        {kKindCheckBox, RUNTIME_CLASS(C3DCheckBoxCtrlBox)},
        {kKindRadioButton, RUNTIME_CLASS(C3DRadioBtnCtrlBox)},
        {kKindGroupBox, RUNTIME_CLASS(C3DFrame)},
        {kControlMapEnd, nullptr},
    };
    return map;
}

const ControlClassEntry* CMoxAutoSubClass::GetIdMap() {
    static const std::vector<ControlClassEntry> map = ExpandRuns({
        {8060, 8061, RUNTIME_CLASS(C3DFrmNorm)},           {8331, 8331, RUNTIME_CLASS(C3DFrmNorm)},
        {11001, 11018, RUNTIME_CLASS(C3DFrmNorm)},         {11123, 11128, RUNTIME_CLASS(C3DFrmNorm)},
        {11098, 11098, RUNTIME_CLASS(C3DFrmAbout)},        {11132, 11132, RUNTIME_CLASS(C3DFrmAbout)},
        {11019, 11026, RUNTIME_CLASS(C3DTxtBlueBullet)},   {11027, 11039, RUNTIME_CLASS(C3DTxtInfo)},
        {8074, 8074, RUNTIME_CLASS(C3DTxtInstr)},          {8077, 8078, RUNTIME_CLASS(C3DTxtInstr)},
        {11040, 11048, RUNTIME_CLASS(C3DTxtInstr)},        {11122, 11122, RUNTIME_CLASS(C3DTxtInstr)},
        {11049, 11049, RUNTIME_CLASS(C3DTxtRibbonUnder)},  {11051, 11051, RUNTIME_CLASS(C3DTxtRibbonUnder)},
        {11050, 11050, RUNTIME_CLASS(C3DTxtRibbonNorm)},   {11052, 11062, RUNTIME_CLASS(C3DTxtRibbonNorm)},
        {11064, 11074, RUNTIME_CLASS(C3DTxtHeader)},       {11075, 11075, RUNTIME_CLASS(C3DPicBtnDelete)},
        {11076, 11076, RUNTIME_CLASS(C3DPicBtnEdit)},      {11077, 11077, RUNTIME_CLASS(C3DPicBtnNew)},
        {11078, 11083, RUNTIME_CLASS(C3DTxtNorm)},         {11084, 11087, RUNTIME_CLASS(C3DText10)},
        {11088, 11091, RUNTIME_CLASS(C3DText8)},           {11092, 11096, RUNTIME_CLASS(C3DTxtReport)},
        {11099, 11104, RUNTIME_CLASS(C3DTxtAboutBul)},     {11105, 11110, RUNTIME_CLASS(C3DTxtAbout)},
        {11129, 11129, RUNTIME_CLASS(C3DTxtGraphHeader)},  {11130, 11130, RUNTIME_CLASS(C3DTxtGraph8)},
        {11131, 11131, RUNTIME_CLASS(C3DTxtGraph6)},       {1566, 1566, RUNTIME_CLASS(C3DPicBtnTImport)},
        {2146, 2148, RUNTIME_CLASS(C3DTxtBlueBoldBullet)},
    });
    return map.data();
}
