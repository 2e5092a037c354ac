#pragma once
// A partner file's "Web Links" section as a test states it, installed for
// the life of the object.

#include <map>
#include <string>

#include "tests/shell/model/fake_outside_settings.h"

class CWebLinksPartner : public CFakeOutsideSettings {
public:
    std::string GetWebLinksValue(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::string() : found->second;
    }
    // Page 1's count and its links 1..n, each a text and an address.
    void SetPageOne(const std::string& count, int links) {
        values = {{"Page1NumLinks", count}};
        for (int l = 1; l <= links; ++l) {
            values["Page1LinkText" + std::to_string(l)] = "Link " + std::to_string(l);
            values["Page1Link" + std::to_string(l)] = "https://example.org/" + std::to_string(l);
        }
    }
    std::map<std::string, std::string> values;
};
