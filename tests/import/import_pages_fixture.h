#pragma once
// An import dialog over the notebook's pages on the sample couple, the entry
// pop-downs made as the program makes them.

#include <gtest/gtest.h>

#include "interview/entry_popdowns.h"
#include "tests/import/import_dialog_fixture.h"
#include "tests/pages/people_pages_fixture.h"

class ImportPagesTest : public ImportDialogTest<PeoplePagesTest> {
protected:
    void SetUp() override {
        ImportDialogTest<PeoplePagesTest>::SetUp();
        ASSERT_TRUE(CreateEntryPopdowns());
    }
    void TearDown() override {
        DestroyEntryPopdowns();
        ImportDialogTest<PeoplePagesTest>::TearDown();
    }
};
