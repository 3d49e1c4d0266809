// What DRVUI_Init makes, and the state that all settings pages share: the working DEVMODE, the printer, and the
// settings tree of the current profile.
#pragma once

#include "driver/settings/tree/param_tree.h"
#include "settings_ui/ui_api.h"

class CAboutPage;
class CSettingsSheet;

class CDrvUiObject : public DrvUiInterface, public CMemObject
{
public:
    CDrvUiObject(uintptr_t first, uintptr_t second, HANDLE printerHandle);
    ~CDrvUiObject();

    // The two steps of setting up. False when memory runs out.
    [[nodiscard]] bool LoadSettings(const DEVMODEW* callersDevmode);
    [[nodiscard]] bool CreateUiPages();

    ParamRef Settings() const { return m_settings; }
    CSettingsSheet& Sheet() const { return *m_sheet; }

    // The whole name, under which the profiles are stored.
    const wchar_t* PrinterName() const { return m_printerName.Text(); }

    // Stores the tree as the profile that the DEVMODE names.
    bool StoreProfile() const;

    bool IsPdfA() const { return m_settings.GetInt(L"General.Specification") < 0; }

private:
    static constexpr size_t kTreeRoom = 64;

    bool LoadCurrentProfile();

    Owned<CSettingsSheet> m_sheet;
    Owned<CAboutPage> m_about;
    [[maybe_unused]] uint32_t m_unused = 0;
    CParamTree m_settings;
    CStrBufW m_printerName;
#ifndef _WIN64
    [[maybe_unused]] uint8_t m_restOfTreeRoom[kTreeRoom - sizeof(CParamTree) - sizeof(CStrBufW)] = {};
#endif
};

static_assert(sizeof(void*) != 4 || sizeof(CDrvUiObject) == 2040);

// Of the working DEVMODE, in tenths of a millimetre, whatever the orientation.
SIZE GetDevmodePaperSize(const CDrvUiObject& object);
