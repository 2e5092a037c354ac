#include "cli/stream_user_interface.h"

#include <ostream>

void CStreamUserInterface::ShowWarning(const std::string& text) { m_out << text << '\n'; }

std::optional<std::string> CStreamUserInterface::AskPassword() {
    m_out << "The plan is protected by a password, which this program cannot ask for.\n";
    return std::nullopt;
}
