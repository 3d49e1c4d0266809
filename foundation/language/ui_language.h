// The language in which a user interface shows its texts.
#pragma once

#include "foundation/language/lang_manager.h"

class CUiLanguage
{
public:
    // `text` itself when no manager is held.
    const wchar_t* Translate(const wchar_t* text) const { return m_manager ? m_manager->Lang_GetString(text) : text; }

    CLangManager* Manager() const { return m_manager.get(); }
    void SetManager(Owned<CLangManager> manager) { m_manager = std::move(manager); }

private:
    Owned<CLangManager> m_manager;
};
