// The language of the settings dialog, and the registry value in which the user's choice of it is kept.
#pragma once

#include "driver/registry/driver_key.h"
#include "foundation/language/ui_language.h"

inline constexpr wchar_t kLanguageValue[] = L"CurrentLanguage";
inline constexpr wchar_t kLanguageFolderValue[] = L"LangPath";

// Any other choice is the id of a language file.
inline constexpr uint32_t kBuiltInLanguageChoice = 0;
inline constexpr uint32_t kFollowLocaleChoice = 0xFFFFFFFF;

inline uint32_t ReadLanguageChoice(const CRegKeyEx& userKey)
{
    return ReadRegDword(userKey, kLanguageValue, kBuiltInLanguageChoice);
}

// Used by the frame's thread only.
class CSheetLanguage : public CUiLanguage
{
public:
    // Finds the language files and applies the stored choice. Without the user's driver key the texts stay English.
    void Init(const wchar_t* productId);
    bool IsInitialised() const { return Manager() != nullptr; }

    // An id that no file has leaves the texts as they are.
    void ApplyChoice(uint32_t choice);
    uint32_t AppliedChoice() const { return m_appliedChoice; }

    // Stores "follow the locale", or else the language at this index of the manager's list.
    bool StoreChoice(int32_t index) const;

    bool FollowsLocale() const { return m_followsLocale; }
    void StopFollowingLocale() { m_followsLocale = false; }

    // Follows the locale from now on. False when no file has its language.
    bool SelectLanguageFromLocale();

    int32_t CurrentIndex() const { return Manager() ? Manager()->Current() : CLangManager::kBuiltInLanguage; }

private:
    bool m_followsLocale = false;
    uint32_t m_appliedChoice = kBuiltInLanguageChoice;
};
