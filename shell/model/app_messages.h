#pragma once
// Messages the model side of the application shows the user: a string-table
// text (partner words replaced, "%1".. filled) with an icon. The window side
// installs the sink that puts them in message boxes; without one they are
// dropped. Tests install a recording sink.

#include <cstdint>
#include <string>
#include <vector>

enum class MessageIcon { information, warning, error };

class CAppMessageSink {
public:
    virtual ~CAppMessageSink() = default;
    virtual void ShowMessage(uint32_t id, MessageIcon icon, const std::string& text) = 0;
};

void SetAppMessageSink(CAppMessageSink* sink);

// Loads text id with the partner's words and the arguments filled in, and
// hands it to the sink.
void ShowAppMessage(uint32_t id, MessageIcon icon, const std::vector<std::string>& args = {});
// Hands a text made elsewhere (another library's message) to the sink as it
// is, under the given id.
void ShowAppMessageText(uint32_t id, MessageIcon icon, const std::string& text);
