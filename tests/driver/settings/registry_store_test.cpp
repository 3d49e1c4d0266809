#include "driver/settings/stores/registry_store.h"
#include "tests/driver/settings_support.h"

using namespace std::literals;

namespace
{

const std::wstring kPath = kDriverKeyPath + L"\\Store"s;

struct Fixture : test::CleanRegistry
{
    static CRegKeyEx Key(const wchar_t* below = L"") { return test::CreateKey(HKEY_CURRENT_USER, kPath + below); }
    static bool Exists(const wchar_t* below) { return test::KeyExists(HKEY_CURRENT_USER, kPath + below); }

    static DWORD TypeAt(const wchar_t* below, const wchar_t* name)
    {
        DWORD type = REG_NONE;
        Key(below).QueryType(name, type);
        return type;
    }

    CParamRegStore store{HKEY_CURRENT_USER, kPath};
    CParamTree saved{kProfileTable};
    CParamTree loaded{kProfileTable};
};

} // namespace

TEST_CASE_FIXTURE(Fixture, "every key comes back from the registry, and defaults leave nothing there")
{
    CHECK(store.Load(loaded) == SystemResult(ERROR_FILE_NOT_FOUND));
    CHECK(store.Load({}) == kCommonInvalidArgument);
    Key().SetDWORD(L"Foreign", 1);
    test::ChangeEveryKey(saved);
    REQUIRE_OK(store.Save(saved, SaveScope::Differences));
    loaded.Find(L"SMPTList").AddItem();
    REQUIRE_OK(store.Load(loaded));
    CHECK(test::FirstDifference(saved, loaded) == L"");
    CHECK(Exists(L"\\BookmarkTemplates\\0002\\0002"));
    CHECK(TypeAt(L"\\SMPTList\\0001", L"Password") == REG_BINARY);

    saved.ResetToDefault();
    saved.SetString(L"Saver.EnvOrder", L"M");
    REQUIRE_OK(store.Save(saved, SaveScope::Differences));
    RegKeyName subkey;
    CHECK_FALSE(GetSubkeyName(Key().Get(), 0, subkey));
    CHECK(TypeAt(L"", L"Comment") == REG_NONE);
    CHECK(TypeAt(L"", L"Foreign") == REG_DWORD);

    REQUIRE_OK(store.Save(saved, SaveScope::Everything));
    CHECK(TypeAt(L"", L"Comment") == REG_SZ);
    CHECK(TypeAt(L"\\DigiSig", L"Hash") == REG_BINARY);
    CHECK_FALSE(Exists(L"\\Saver"));
}

TEST_CASE_FIXTURE(Fixture, "wide numbers and top-level items in the registry")
{
    saved.SetDescriptorTable(test::kRareTable);
    loaded.SetDescriptorTable(test::kRareTable);
    saved.Find(L"Wide").SetInt64(INT64_MIN + 1);
    saved.Find(L"Real").SetDouble(0.1);
    Key(L"\\Imported").SetString(nullptr, L"ParamItem");
    Key(L"\\Extra");
    saved.AddItem();
    saved.AddItem().SetInt(L"ID", 2);
    REQUIRE_OK(store.Save(saved, SaveScope::Differences));
    CHECK((!Exists(L"\\0001") && Exists(L"\\0002") && !Exists(L"\\Imported") && Exists(L"\\Extra")));
    CHECK(TypeAt(L"", L"Wide") == REG_QWORD);
    REQUIRE_OK(store.Load(loaded));
    saved.RemoveItem(0);
    CHECK(test::FirstDifference(saved, loaded) == L"");

    Key().SetDWORD(L"Real", 1);
    CHECK(store.Load(loaded.Find(L"Real")) == kParamTypeMismatch);
    CHECK(loaded.Find(L"Real").GetDouble() == 0.1);
}

TEST_CASE_FIXTURE(Fixture, "saving a part of a tree touches only that part")
{
    test::ChangeEveryKey(saved);
    REQUIRE_OK(store.Save(saved, SaveScope::Differences));
    for (const wchar_t* path : {L"Simple", L"Compression.Color", L"Paper.Nup"})
    {
        saved.Find(path).ResetToDefault();
        saved.SetInt(L"Compression.Color.Method", 3);
        REQUIRE_OK(store.Save(saved.Find(path), SaveScope::Differences));
    }
    REQUIRE_OK(store.Load(loaded.Find(L"Compression.Color")));
    CHECK(loaded.GetInt(L"Compression.Color.Method") == 3);
    CHECK(loaded.GetInt(L"Compression.Mono.Method") == 0);
    REQUIRE_OK(store.Load(loaded));
    CHECK(test::FirstDifference(saved, loaded) == L"");
}

TEST_CASE_FIXTURE(Fixture, "odd registry contents spoil nothing else")
{
    const auto setRaw = [](const CRegKeyEx& key, const wchar_t* name, DWORD type, const void* data, DWORD size) {
        REQUIRE(RegSetValueExW(key.Get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS);
    };
    Key().SetDWORD(std::wstring(300, L'A').c_str(), 1);
    Key((L"\\" + std::wstring(200, L'A')).c_str());
    setRaw(Key(), L"Comment", REG_SZ, L"abcdef", 7);
    setRaw(Key(L"\\Paper"), L"PageScale", REG_DWORD, "\1\1", 2);
    Key(L"\\Paper").SetString(L"Fit", L"0");
    Key(L"\\Paper").SetDWORD(L"Nup", 2);
    Key(L"\\Security").SetString(L"UserPassword", L"plain");
    setRaw(Key(L"\\Security"), L"OwnerPassword", REG_BINARY, "garbage!", 8);
    Key(L"\\Saver").SetString(L"EnvOrder", L"M");
    Key().SetString(L"Saver.EnvOrder", L"M");

    saved.SetString(L"Comment", L"abc");
    saved.SetInt(L"Paper.Nup", 2);
    saved.SetString(L"Security.UserPassword", L"plain");
    REQUIRE_OK(store.Load(loaded));
    CHECK(test::FirstDifference(saved, loaded) == L"");
}

TEST_CASE_FIXTURE(Fixture, "single values of the driver key")
{
    LONG error = 0;
    CHECK_FALSE(OpenDriverRegKey(KEY_READ, DriverHive::User, "", &error));
    CHECK(error == ERROR_FILE_NOT_FOUND);
    const CRegKeyEx key = CreateDriverRegKey(KEY_ALL_ACCESS, DriverHive::User);
    CHECK_FALSE(OpenDriverRegKey(KEY_READ, DriverHive::Machine));

    CStrBufW text = L"old";
    WriteRegDword(key, L"Number", 5);
    WriteRegString(key, L"Empty", nullptr);
    CHECK(ReadRegDword(key, L"Number", 1) == 5);
    CHECK(ReadRegDword(key, L"Empty", 1) == 1);
    CHECK((ReadRegString(key, L"Empty", text, L"fallback") && text.IsEmpty()));
    CHECK((!ReadRegString(key, L"Number", text, L"fallback") && text.View() == L"fallback"));

    HKEY root = nullptr;
    REQUIRE(GetDriverKeyPath(root, text, DriverHive::User, "S-1-5-18"));
    CHECK(root == HKEY_USERS);
    CHECK(text.View() == L"S-1-5-18\\Software\\Brimvale Software\\PDF-Quillet 4.0 Varek\\Drivers");
}
