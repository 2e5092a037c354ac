/*
 * Hands messages, formatted from the string table or ready made, to the one registered sink;
 * without one they are dropped.
 */
#include "shell/model/app_messages.h"

#include "core/text_string_table.h"
#include "core/text_template.h"

namespace {
CAppMessageSink* g_sink = nullptr;
}  // namespace

void SetAppMessageSink(CAppMessageSink* sink) { g_sink = sink; }

void ShowAppMessage(uint32_t id, MessageIcon icon, const std::vector<std::string>& args) {
    if (g_sink == nullptr) return;
    std::string text;
    LoadResString(text, id);
    // Missing arguments become empty text; a sixth or later one is ignored.
    auto arg = [&](size_t i) { return i < args.size() ? std::string_view(args[i]) : std::string_view(); };
    FormatInPlace(text, arg(0), arg(1), arg(2), arg(3), arg(4));
    g_sink->ShowMessage(id, icon, text);
}

void ShowAppMessageText(uint32_t id, MessageIcon icon, const std::string& text) {
    if (g_sink != nullptr) g_sink->ShowMessage(id, icon, text);
}
