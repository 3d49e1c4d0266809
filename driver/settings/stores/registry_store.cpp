#include "driver/settings/stores/registry_store.h"

#include "driver/settings/stores/registry_values.h"
#include "driver/settings/tree/param_path.h"

#include <shlwapi.h>

namespace
{

// The class of an item's key, and also its unnamed value, since exported registry files lose the class.
constexpr wchar_t kItemMark[] = L"ParamItem";

// Goes on without the mutex when it cannot be had.
class MutexLock
{
public:
    explicit MutexLock(HANDLE mutex) : m_mutex(WaitForSingleObject(mutex, INFINITE) == WAIT_FAILED ? nullptr : mutex) {}

private:
    UniqueResource<HANDLE, ReleaseMutex> m_mutex;
};

bool IsItemKey(const CRegKeyEx& key)
{
    wchar_t text[std::size(kItemMark)] = {};
    DWORD length = std::size(text);
    if (RegQueryInfoKeyW(key.Get(), text, &length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr) == ERROR_SUCCESS &&
        EqualsIgnoringCase({text, length}, kItemMark))
        return true;

    std::ranges::fill(text, L'\0');
    DWORD size = sizeof(text);
    return RegQueryValueExW(key.Get(), nullptr, nullptr, nullptr, MutableBytesOf(text).data(), &size) ==
               ERROR_SUCCESS &&
           std::ranges::equal(text, kItemMark);
}

bool IsStored(ParamRef node)
{
    return node && node.Node()->IsStored();
}

void LoadValues(const CRegKeyEx& key, ParamRef group)
{
    for (DWORD index = 0;; ++index)
    {
        RegKeyName name;
        DWORD length = std::size(name);
        DWORD type = REG_NONE;
        const LONG error = RegEnumValueW(key.Get(), index, name, &length, nullptr, &type, nullptr, nullptr);
        if (error == ERROR_MORE_DATA)
            continue;
        if (error != ERROR_SUCCESS)
            return;
        const ParamRef leaf = group.Find(name);
        if (IsStored(leaf) && LoadRegistryValue(key, name, type, leaf) == kParamOutOfMemory)
            group.Node()->MarkTreeIncomplete();
    }
}

void LoadGroup(const CRegKeyEx& key, ParamRef group)
{
    if (!IsStored(group) || !group.IsGroup())
        return;
    LoadValues(key, group);
    group.ClearItems();
    RegKeyName name;
    for (DWORD index = 0; GetSubkeyName(key.Get(), index, name); ++index)
    {
        CRegKeyEx subkey;
        if (subkey.Open(key.Get(), name, KEY_READ) == ERROR_SUCCESS)
            LoadGroup(subkey, IsItemKey(subkey) ? group.AddItem() : group.Find(name));
    }
}

ResultCode LoadLeaf(const CRegKeyEx& key, ParamRef leaf)
{
    DWORD type = REG_NONE;
    RETURN_IF_FAILED(RegistryResult(key.QueryType(leaf.Node()->Name(), type)));
    return LoadRegistryValue(key, leaf.Node()->Name(), type, leaf);
}

void DeleteItemKeys(const CRegKeyEx& key)
{
    RegKeyName name;
    for (DWORD index = 0; GetSubkeyName(key.Get(), index, name);)
    {
        CRegKeyEx subkey;
        const bool isItem = subkey.Open(key.Get(), name, KEY_READ) == ERROR_SUCCESS && IsItemKey(subkey);
        subkey.Close();
        if (!isItem || SHDeleteKeyW(key.Get(), name) != ERROR_SUCCESS)
            ++index;
    }
}

// A value that is about to be written anyway stays until then.
void DeleteStaleValue(const CRegKeyEx& key, const ParamNode& leaf, SaveScope scope)
{
    if (!leaf.Row().IsGroup() && leaf.IsStored() && !IsWritten(leaf, scope))
        RegDeleteValueW(key.Get(), leaf.Name());
}

// Touches only the names of the tree: the key may hold other things as well.
void DeleteStale(const CRegKeyEx& key, const ParamNode& start, SaveScope scope)
{
    DeleteStaleValue(key, start, scope);
    for (const ParamNode* child : start.Children())
    {
        SHDeleteKeyW(key.Get(), child->Name());
        DeleteStaleValue(key, *child, scope);
    }
    if (start.ItemTemplate())
        DeleteItemKeys(key);
}

struct RegistryWriter
{
    SaveScope scope;
    SecretScope secrets;

    // `key` is a group's own key, or the key that holds a leaf.
    ResultCode Write(const CRegKeyEx& key, ParamNode& node) const
    {
        if (!node.Row().IsGroup())
            return SaveRegistryValue(key, &node, secrets);
        for (ParamNode* child : node.Children())
            RETURN_IF_FAILED(WriteChild(key, *child));
        for (uint32_t i = 0; i < node.Items().Count(); ++i)
            RETURN_IF_FAILED(WriteItem(key, node.Items()[i], i + 1));
        return kOk;
    }

    ResultCode WriteChild(const CRegKeyEx& parent, ParamNode& child) const
    {
        if (!IsWritten(child, scope))
            return kOk;
        if (!child.Row().IsGroup())
            return Write(parent, child);
        CRegKeyEx key;
        RETURN_IF_FAILED(RegistryResult(key.Create(parent.Get(), child.Name(), KEY_ALL_ACCESS)));
        return Write(key, child);
    }

    ResultCode WriteItem(const CRegKeyEx& parent, ParamNode& item, uint32_t number) const
    {
        if (!IsWritten(item, scope))
            return kOk;
        RegKeyName name;
        wsprintfW(name, L"%04d", number);
        CRegKeyEx key;
        RETURN_IF_FAILED(RegistryResult(key.Create(parent.Get(), name, KEY_ALL_ACCESS, kItemMark)));
        RETURN_IF_FAILED(RegistryResult(key.SetString(nullptr, kItemMark)));
        return Write(key, item);
    }
};

} // namespace

CParamRegStore::CParamRegStore(HKEY hive, std::wstring_view path, const wchar_t* mutexName)
    : m_hive(hive), m_hasPath(Succeeded(m_path.Assign(path))), m_mutex(CreateMutexW(nullptr, FALSE, mutexName))
{
}

ResultCode CParamRegStore::KeyPathOf(ParamRef start, CStrBufW& path) const
{
    if (!start)
        return kCommonInvalidArgument;
    const PathEnd end = start.IsGroup() ? PathEnd::Node : PathEnd::Parent;
    const bool built = m_hasPath && GetPathText(*start.Node(), path, L'\\', end) && JoinKeyPath(path, {m_path, path});
    return built && !start.Node()->IsTreeIncomplete() ? kOk : kParamOutOfMemory;
}

ResultCode CParamRegStore::Load(ParamRef start)
{
    CStrBufW path;
    RETURN_IF_FAILED(KeyPathOf(start, path));
    if (!IsStored(start))
        return kOk;

    const MutexLock lock(m_mutex.Get());
    CRegKeyEx key;
    RETURN_IF_FAILED(RegistryResult(key.Open(m_hive, path.Text(), KEY_READ)));
    if (!start.IsGroup())
        return LoadLeaf(key, start);
    LoadGroup(key, start);
    return start.Node()->IsTreeIncomplete() ? kParamOutOfMemory : kOk;
}

ResultCode CParamRegStore::Save(ParamRef start, SaveScope scope)
{
    CStrBufW path;
    RETURN_IF_FAILED(KeyPathOf(start, path));
    if (!IsStored(start))
        return kOk;

    const MutexLock lock(m_mutex.Get());
    CRegKeyEx key;
    RETURN_IF_FAILED(RegistryResult(key.Create(m_hive, path.Text(), KEY_ALL_ACCESS)));
    DeleteStale(key, *start.Node(), scope);
    const RegistryWriter writer{scope, m_hive == HKEY_LOCAL_MACHINE ? SecretScope::Machine : SecretScope::User};
    return IsWritten(*start.Node(), scope) ? writer.Write(key, *start.Node()) : kOk;
}
