// Files for tests: scratch folders, and the fixtures that outside tools make.
#pragma once

#include "foundation/bytes.h"
#include "tests/support/test.h"

namespace test
{

// A new empty folder that is removed with its contents.
class TempFolder
{
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const std::wstring& Path() const { return m_path; }
    std::wstring operator/(std::wstring_view name) const { return m_path + L'\\' + std::wstring(name); }

private:
    std::wstring m_path;
};

// A file that the fixtures.py beside the test made; the name is relative to that script's output folder.
std::wstring FixturePath(std::string_view name);
Bytes ReadFixture(std::string_view name);

// A file of the checkout, named from its root.
std::wstring SourcePath(std::string_view name);

// A built program or DLL of the same architecture, such as "quillet_ui.dll".
std::wstring BuiltPath(std::string_view name);

// The names in a folder, sorted.
std::vector<std::wstring> ListFolder(const std::wstring& folder);

bool FileExists(const std::wstring& path);

// These fail the test when the file cannot be read or written.
Bytes ReadWholeFile(const std::wstring& path);
void WriteWholeFile(const std::wstring& path, ByteSpan contents);

// The same bytes for the same seed.
Bytes RandomBytes(size_t count, uint32_t seed);

} // namespace test
