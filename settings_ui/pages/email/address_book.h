// The address book of the user's mail client, reached through Simple MAPI.
#pragma once

#include "foundation/windows/handles.h"
#include "settings_ui/pages/email/recipients.h"

class CAddressBook
{
public:
    void Load();
    bool IsAvailable() const { return m_logon && m_address; }

    // Shows the book with these recipients chosen, and answers the user's choice: the same texts after a cancel, and
    // none when there is no logging on. Names without an address stay in their texts.
    std::optional<RecipientTexts> PickRecipients(HWND owner, const RecipientTexts& texts) const;

private:
    using InitializeFunction = HRESULT WINAPI(void* options);
    using UninitializeFunction = void WINAPI();
    using FreeBufferFunction = ULONG WINAPI(void* buffer);

    std::optional<LHANDLE> LogOn() const;
    std::optional<RecipientTexts> Show(LHANDLE session, HWND owner, const RecipientTexts& texts) const;

    // Any of the functions may be missing.
    UniqueModule m_library;
    MAPILOGON* m_logon = nullptr;
    MAPILOGOFF* m_logoff = nullptr;
    MAPIADDRESS* m_address = nullptr;
    FreeBufferFunction* m_freeBuffer = nullptr;
    InitializeFunction* m_initialize = nullptr;
    UninitializeFunction* m_uninitialize = nullptr;
};
