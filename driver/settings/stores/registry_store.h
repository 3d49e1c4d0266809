// Settings in the registry: a subkey for each group, a value for each key, and subkeys "0001", "0002"... for items.
#pragma once

#include "driver/settings/stores/param_store.h"
#include "foundation/windows/handles.h"

class CParamRegStore : public CParamStore
{
public:
    // The tree's root is the key `path` below `hive`, which may be any open key.
    CParamRegStore(HKEY hive, std::wstring_view path, const wchar_t* mutexName = nullptr);

    // A value of the wrong type fails only when it is the start itself.
    ResultCode Load(ParamRef start) override;

    // Deletes what is stored of `start` before it writes.
    ResultCode Save(ParamRef start, SaveScope scope) override;

private:
    ResultCode KeyPathOf(ParamRef start, CStrBufW& path) const;

    HKEY m_hive;
    CStrBufW m_path;
    bool m_hasPath; // false when there was no memory for it
    UniqueHandle m_mutex;
};
