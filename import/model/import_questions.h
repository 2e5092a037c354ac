#pragma once
// The questions an import dialog's controller asks the user: a string-table
// text ("%1" filled with the argument when one is given) answered Yes or
// No, No being the default. The dialogs ask through a message box; tests
// answer as they choose.

#include <cstdint>
#include <string>

class IImportQuestions {
public:
    virtual ~IImportQuestions() = default;
    virtual bool AskYesNo(uint32_t textId, const std::string& argument = {}) = 0;
};
