// For tests of stored settings: a clean registry, and whole trees filled and compared.
#pragma once

#include "driver/settings/profiles.h"
#include "driver/settings/tree/param_path.h"
#include "tests/support/test.h"

#include <shlwapi.h>

namespace test
{

// Nothing of the product is in either hive when it begins, and when it ends.
struct CleanRegistry
{
    CleanRegistry() { Clean(); }
    ~CleanRegistry() { Clean(); }

    static void Clean()
    {
        for (const HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
            SHDeleteKeyW(root, L"Software\\Brimvale Software");
    }
};

inline CRegKeyEx CreateKey(HKEY root, const std::wstring& path)
{
    CRegKeyEx key;
    REQUIRE(key.Create(root, path.c_str(), KEY_ALL_ACCESS) == ERROR_SUCCESS);
    return key;
}

inline bool KeyExists(HKEY root, const std::wstring& path)
{
    return CRegKeyEx().Open(root, path.c_str(), KEY_READ) == ERROR_SUCCESS;
}

// Gives each stored key a value of its own, and each list two items.
inline void ChangeEveryKey(ParamRef node, int32_t serial = 0)
{
    if (!node.Node()->IsStored())
        return;
    serial = (serial * 31 + static_cast<int32_t>(node.Node()->Row().hash % 1000)) % 100'000;
    const std::wstring text = std::to_wstring(serial) + (serial % 2 ? L" (é\r\n" : L" Ж)");
    if (node.Type() == ParamType::Int32)
        node.SetInt(node.GetInt() + (node.Node()->Row().namedValues.empty() ? -serial - 1 : 1));
    else if (node.Type() == ParamType::Binary)
        node.SetBinary(Bytes{0xFE, 0xFF, 0, ')', '\r', '\\', 0});
    else if (node.Type() == ParamType::String)
        node.SetString(text);
    for (uint32_t i = 0; i < node.GetChildCount(); ++i)
        ChangeEveryKey(node.GetChild(i), serial);
    for (int32_t i = 0; i < 2 && node.Node()->ItemTemplate(); ++i)
        ChangeEveryKey(node.AddItem(), serial + i);
}

// The path of the first node in which two trees differ; empty when there is none.
inline std::wstring FirstDifference(ParamRef a, ParamRef b)
{
    if (!IsSameValue(a.Node()->Value(), b.Node()->Value()) || a.GetChildCount() != b.GetChildCount() ||
        a.GetItemCount() != b.GetItemCount())
        return std::wstring(L"/") + a.Node()->Name();
    std::wstring below;
    for (uint32_t i = 0; i < a.GetChildCount() && below.empty(); ++i)
        below = FirstDifference(a.GetChild(i), b.GetChild(i));
    for (uint32_t i = 0; i < a.GetItemCount() && below.empty(); ++i)
        below = FirstDifference(a.GetItem(i), b.GetItem(i));
    return below.empty() ? below : std::wstring(L"/") + a.Node()->Name() + below;
}

// The kinds of rows that no table of the product has.
inline constexpr ParamRange kPercent[] = {{0, 100}};
inline constexpr ParamRange kUnlucky[] = {{13, 13}};
inline constexpr ParamValueName kAutomatic[] = {{L"Auto", -1}};
inline constexpr ParamDesc kRareItem[] = {row::Int(L"ID", 0), row::Text(L"Name")};
inline constexpr ParamDesc kRareKeys[] = {
    {.name = L"Wide", .defaultValue = int64_t{7}},
    {.name = L"Real", .defaultValue = 0.5},
    {.name = L"Level", .defaultValue = 50, .namedValues = kAutomatic, .allowed = kPercent, .excluded = kUnlucky},
    row::Int(L"Lazy", 3).With(RowFlags::OnDemand),
    row::Items(kRareItem),
};
inline constexpr ParamDesc kRareTable = row::Root(kRareKeys);

} // namespace test
