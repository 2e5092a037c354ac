#include "stubs/moxbmp/moxbmp.h"

HINSTANCE MoxBmpModule();

HINSTANCE GetInstanceHdl() { return MoxBmpModule(); }
