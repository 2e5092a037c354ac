#pragma once
// Tab and panel tables: runs of TabEntry rows ended by a row whose flags are
// 0. A notebook's page row names the page's run-time class; a panel dialog's
// row names the source frame control that encloses the panel's controls.
//
// A table may name a page class by a record that holds its name alone (no
// creator): the class is then resolved by name when a row is used, so a
// table can stand before every page it names exists. A name that no
// registered class carries leaves the row without a page class.

#include "platform/base/runtime_class.h"
#include "platform/win/win_types.h"

// Row flags.
constexpr WORD kTabRowDisabled = 0x1;
constexpr WORD kTabRowIsTab = 0x2;
constexpr WORD kTabRowHidden = 0x4;
constexpr WORD kTabRowGreyed = 0x8;
constexpr WORD kTabRowSkipped = 0x10;
constexpr WORD kTabRowIsPage = 0x20;  // a page of the tab row before it

struct TabEntry {
    WORD flags = 0;
    WORD captionId = 0;  // string-table id of a tab's caption; 0 none
    WORD pageId = 0;
    const CRuntimeClass* pageClass = nullptr;  // a notebook page's class
    WORD sourceFrameId = 0;                    // a panel's source frame control
    DWORD value = 0;                           // a panel's value (the bar's state); a page's row parameter
    DWORD helpId = 0;                          // a panel's help context
};

constexpr WORD kNoTabEntry = 0xFFFF;

// The row index of the n-th (from 0) row whose flags hold all the bits (or,
// exact, equal them); kNoTabEntry when none or no table.
WORD FindNthTabEntry(const TabEntry* table, int n, WORD bits, bool exact);
// How many of the first rowCount rows match as above; 0 for rowCount <= 0.
int CountTabEntries(const TabEntry* table, int rowCount, WORD bits, bool exact);
// How many rows of the whole table hold all the bits; 0 without a table.
int CountMatchingEntries(const TabEntry* table, WORD bits);
// The first row whose page class (by name) and value equal the keys;
// kNoTabEntry when none.
WORD FindTabEntry(const TabEntry* table, const CRuntimeClass* pageClass, DWORD value);
// The class a row's page class stands for: a creatable record itself, a
// record of the name alone the class registered under that name; null when
// none is.
const CRuntimeClass* ResolvePageClass(const CRuntimeClass* pageClass);
// Rows before the end row; 0 without a table.
int CountTabRows(const TabEntry* table);
