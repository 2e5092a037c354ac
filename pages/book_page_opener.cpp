/*
 * Keeps one process-wide function that opens notebook pages, and forwards requests to it.
 */
#include "pages/book_page_opener.h"

#include <utility>

namespace {

BookPageOpener& Installed() {
    static BookPageOpener opener;
    return opener;
}

}  // namespace

// Handing back the old opener lets a caller put it back later.
BookPageOpener SetBookPageOpener(BookPageOpener opener) { return std::exchange(Installed(), std::move(opener)); }

// Calling an empty std::function would throw, hence the test.
BOOL OpenBookPage(const CRuntimeClass* pageClass, DWORD parameter, LPARAM item) {
    return Installed() ? Installed()(pageClass, parameter, item) : FALSE;
}
