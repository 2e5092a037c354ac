#pragma once
// Opening a shared library at run time and resolving its exported names.
// Only an absolute path is accepted: a bare name would make the system search
// its library path, where a file of the same name could stand in for ours.

#include <string>

class CSharedLibrary {
public:
    CSharedLibrary() = default;
    ~CSharedLibrary();
    CSharedLibrary(const CSharedLibrary&) = delete;
    CSharedLibrary& operator=(const CSharedLibrary&) = delete;
    CSharedLibrary(CSharedLibrary&& other) noexcept;
    CSharedLibrary& operator=(CSharedLibrary&& other) noexcept;

    // Opens the library at `path`, closing any library held before. False
    // (and nothing held) when the path is not absolute or the library cannot
    // be loaded; `Error()` then says why.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return m_handle != nullptr; }

    // The address of an exported name, or null (with `Error()` set) when the
    // library is not open or does not export it.
    void* Resolve(const char* name);

    // Resolves `name` as a function of type `Fn` (a function pointer type).
    template <typename Fn>
    Fn ResolveFunction(const char* name) {
        return reinterpret_cast<Fn>(Resolve(name));
    }

    const std::string& Error() const { return m_error; }

private:
    void* m_handle = nullptr;
    std::string m_error;
};
