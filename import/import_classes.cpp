/*
 * Names four web dialog classes in code, which gives the linker references to them.
 */
#include "import/import_classes.h"

#include "import/web_dlg.h"
#include "platform/base/keep_classes.h"

void LinkImportClasses() {
    KeepClassesLinked({
        RUNTIME_CLASS(CWebDlg),
        RUNTIME_CLASS(CWebDlg0),
        RUNTIME_CLASS(CWebDlg1),
        RUNTIME_CLASS(CWebDlg2),
    });
}
