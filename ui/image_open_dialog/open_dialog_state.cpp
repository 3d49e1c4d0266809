#include "ui/image_open_dialog/open_dialog_state.h"

#include "foundation/bytes.h"
#include "foundation/windows/handles.h"

namespace
{

void ForEachValue(auto& state, auto visit)
{
    visit(L"IQL_OD_Preview", REG_DWORD, state.previewShown);
    visit(L"IQL_OD_PreviewPos", REG_BINARY, state.previewRect);
    visit(L"IQL_OD_Pos", REG_BINARY, state.dialogRect);
    visit(L"IQL_OD_SPos", REG_DWORD, state.layout.splitterPosition);
    visit(L"IQL_OD_Col1", REG_DWORD, state.layout.firstColumnWidth);
    visit(L"IQL_OD_Col2", REG_DWORD, state.layout.secondColumnWidth);
}

} // namespace

OpenDialogState ReadOpenDialogState(HKEY root, const wchar_t* path)
{
    OpenDialogState state;
    UniqueRegKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_READ, key.Put()) != ERROR_SUCCESS)
        return state;
    ForEachValue(state, [&](const wchar_t* name, DWORD wantedType, auto& value) {
        auto stored = value;
        DWORD type = REG_NONE;
        DWORD size = sizeof stored;
        const LONG error = RegQueryValueExW(key.Get(), name, nullptr, &type, MutableBytesOf(stored).data(), &size);
        if (error == ERROR_SUCCESS && type == wantedType && size == sizeof stored)
            value = stored;
    });
    return state;
}

void WriteOpenDialogState(HKEY root, const wchar_t* path, const OpenDialogState& state)
{
    UniqueRegKey key;
    if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_WRITE, nullptr, key.Put(), nullptr) != ERROR_SUCCESS)
        return;
    ForEachValue(state, [&](const wchar_t* name, DWORD type, const auto& value) {
        RegSetValueExW(key.Get(), name, 0, type, BytesOf(value).data(), sizeof value);
    });
}
