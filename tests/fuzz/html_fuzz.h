#pragma once
// The round the HTML targets share for each input: the entity and colour
// readers over the text, then the target's own reading of the page on one
// memory context kept for the process, after which every record the engine
// made must be freed again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/device_context.h"
#include "platform/win/gdi_objects.h"
#include "platform/win/global_memory.h"
#include "platform/win/message_loop.h"
#include "platform/win/resources.h"
#include "toolkit/controls/global_block.h"
#include "toolkit/controls/toolkit_resources.h"
#include "toolkit/engines/html_parser.h"
#include "toolkit/engines/html_resources.h"
#include "toolkit/engines/html_tags.h"

using HtmlFuzzRead = void (*)(const std::string& text, HDC dc);

inline void HtmlFuzzOneInput(const char* target, const uint8_t* data, size_t size, HtmlFuzzRead read) {
    // The bullets a page may choose come from the program's module; pages
    // are measured and drawn on one memory bitmap. A first page with every
    // kind of node makes what the toolkit keeps once made.
    static const HDC dc = [read] {
        InitWindowSystem();
        SetProgramModule(CreateToolkitResourceModule("html-fuzz"));
        HtmlLoadResources();
        HDC made = CreateCompatibleDC(nullptr);
        SelectObject(made, CreateBitmap(340, 200, 1, 32, nullptr));
        read("<BODY><H1>a</H1><UL><LI TYPE=GREEN>b</UL><HR><IMG SRC=x><TABLE><TR><TD>c</TD></TABLE>", made);
        return made;
    }();
    const std::size_t blocks = GlobalBlockCount();
    const std::string text(reinterpret_cast<const char*>(data), size);
    HtmlEntityText(text.c_str(), true);
    HtmlEntityText(text.c_str(), false);
    HtmlParseColor(text.c_str());
    read(text, dc);
    // Records the engine lost would stay reachable through their handles,
    // hidden from the leak check.
    if (GlobalBlockCount() != blocks) {
        std::fprintf(stderr, "%s: %zu global blocks not freed\n", target, GlobalBlockCount() - blocks);
        std::abort();
    }
}
