#include "tests/support/files.h"

#include "foundation/windows/win32.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace test
{

namespace
{

fs::path BuildFolder()
{
    wchar_t path[MAX_PATH];
    REQUIRE(GetModuleFileNameW(nullptr, path, MAX_PATH) != 0);
    return fs::path(path).parent_path();
}

std::wstring Join(const fs::path& folder, std::string_view name)
{
    return (folder / name).lexically_normal().make_preferred();
}

} // namespace

TempFolder::TempFolder()
{
    for (int number = 0;; ++number)
    {
        m_path = Join(fs::temp_directory_path(), "test" + std::to_string(number));
        if (fs::create_directory(m_path))
            return;
    }
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::wstring FixturePath(std::string_view name)
{
    const wchar_t* folder = _wgetenv(L"QUILLET_FIXTURES");
    REQUIRE_MESSAGE(folder != nullptr, "QUILLET_FIXTURES is not set; scripts/test sets it");
    return Join(L"Z:" + std::wstring(folder), name); // Wine's drive for the Unix root
}

Bytes ReadFixture(std::string_view name)
{
    return ReadWholeFile(FixturePath(name));
}

std::wstring SourcePath(std::string_view name)
{
    return Join(BuildFolder() / ".." / "..", name);
}

std::wstring BuiltPath(std::string_view name)
{
    return Join(BuildFolder(), name);
}

std::vector<std::wstring> ListFolder(const std::wstring& folder)
{
    std::vector<std::wstring> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    return names;
}

bool FileExists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

Bytes ReadWholeFile(const std::wstring& path)
{
    std::ifstream file(fs::path(path), std::ios::binary | std::ios::ate);
    REQUIRE_MESSAGE(file.is_open(), "cannot open ", path);
    Bytes contents(static_cast<size_t>(file.tellg()));
    file.seekg(0).read(reinterpret_cast<char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    REQUIRE_MESSAGE(file.good(), "cannot read ", path);
    return contents;
}

void WriteWholeFile(const std::wstring& path, ByteSpan contents)
{
    std::ofstream file(fs::path(path), std::ios::binary);
    file << AsText(contents) << std::flush;
    REQUIRE_MESSAGE(file.good(), "cannot write ", path);
}

Bytes RandomBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes bytes(count);
    std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random()); });
    return bytes;
}

} // namespace test
