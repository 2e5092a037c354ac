// Which texts from the partner file may be opened as web addresses.

#include "shell/model/web_address.h"

#include <gtest/gtest.h>

namespace {

// The opened field is the answer expected of IsWebAddress; why only labels a failure.
struct AddressCase {
    const char* text;
    bool opened;
    const char* why;
};
constexpr AddressCase kAddresses[] = {
    {"https://www.example.com/planner", true, "https"},
    {"http://example.org", true, "http"},
    {"HTTPS://EXAMPLE.COM/", true, "the scheme in capitals"},
    {"file:///etc/passwd", false, "a file"},
    {"file://server/share/setup.exe", false, "a file on another machine"},
    {"notepad.exe", false, "a program name"},
    {"C:\\Windows\\system32\\cmd.exe", false, "a program path"},
    {"javascript:alert(1)", false, "another scheme"},
    {"mailto:help@example.com", false, "mail"},
    {"https://", false, "no host"},
    {"https:///path", false, "an empty host"},
    {"https://example.com/a b", false, "a blank that would split the address"},
    {"https://example.com/\"x", false, "a quote"},
    {"https://example.com/'x", false, "a single quote"},
    {"c:\\x.exe", false, "a drive letter is no scheme"},
    {"https://example.com/\nx", false, "a control character"},
    {" https://example.com", false, "leading blank"},
    {"", false, "nothing"},
};

TEST(WebAddress, OnlyHttpAndHttpsAddressesWithAHostOpen) {
    for (const AddressCase& c : kAddresses) {
        SCOPED_TRACE(c.why);
        // EXPECT_EQ does not end the loop, so one run reports every wrong row.
        EXPECT_EQ(IsWebAddress(c.text), c.opened) << c.text;
    }
}

}  // namespace
