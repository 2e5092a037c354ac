#pragma once
// The import's windows that the notebook makes by class name (the Web Links
// page and its variants): the program calls this once so the linker keeps
// them.

void LinkImportClasses();
