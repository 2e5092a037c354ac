#pragma once
// What an import shows while it works: a status text, a bar advanced one
// step per record. The window side implements it over the application's
// progress panel; CNoImportProgress shows nothing.

#include <cstdint>

class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    // Opens the panel, which takes no input while the import works; false
    // when it could not be shown.
    virtual bool Show() = 0;
    // The bar back at 0 under the string-table text.
    virtual void Begin(uint32_t statusTextId) = 0;
    // The share of the bar (0-1) one Step advances.
    virtual void SetStep(double step) = 0;
    virtual void Step() = 0;
    // The bar full, then the panel closed.
    virtual void Close() = 0;
};

class CNoImportProgress : public IImportProgress {
public:
    bool Show() override { return false; }
    void Begin(uint32_t) override {}
    void SetStep(double) override {}
    void Step() override {}
    void Close() override {}
};
