/*
 * Holds one dlopen handle and closes it on destruction, on reopening and when another library is
 * moved in. Open and Resolve report failure by their return value and leave the reason in m_error,
 * which a successful Resolve does not clear.
 */
#include "platform/base/shared_library.h"

#include <dlfcn.h>

#include <utility>

CSharedLibrary::~CSharedLibrary() { Close(); }

// Nulling the source's handle keeps its destructor from closing the library this object now holds.
CSharedLibrary::CSharedLibrary(CSharedLibrary&& other) noexcept
    : m_handle(std::exchange(other.m_handle, nullptr)), m_error(std::move(other.m_error)) {}

CSharedLibrary& CSharedLibrary::operator=(CSharedLibrary&& other) noexcept {
    // Without this test a self-move would close the handle it is about to keep.
    if (this != &other) {
        Close();
        m_handle = std::exchange(other.m_handle, nullptr);
        m_error = std::move(other.m_error);
    }
    return *this;
}

bool CSharedLibrary::Open(const std::string& path) {
    Close();
    m_error.clear();
    if (path.empty() || path.front() != '/') {
        m_error = "not an absolute path: " + path;
        return false;
    }
    // Local binding keeps the library's names out of the program's own
    // lookups; resolving every name now fails here, not at a later call.
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (m_handle == nullptr) {
        const char* why = dlerror();
        m_error = why != nullptr ? why : "cannot load " + path;
        return false;
    }
    return true;
}

void CSharedLibrary::Close() {
    if (m_handle != nullptr) {
        dlclose(m_handle);
        m_handle = nullptr;
    }
}

void* CSharedLibrary::Resolve(const char* name) {
    if (m_handle == nullptr) {
        m_error = "no library is open";
        return nullptr;
    }
    // Discards any earlier loader error, so the dlerror call below can only report on this dlsym.
    dlerror();
    void* address = dlsym(m_handle, name);
    if (address == nullptr) {
        const char* why = dlerror();
        m_error = why != nullptr ? why : std::string("not exported: ") + name;
    }
    return address;
}
