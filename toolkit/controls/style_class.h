#pragma once
// Declares a control style: a class of its own name over its base, created by
// that name, whose constructor only sets fields.

#include "platform/base/runtime_class.h"

#define MOX_STYLE_CLASS(name, base) \
    class name : public base {      \
        DECLARE_DYNCREATE(name)     \
    public:                         \
        name();                     \
    };
