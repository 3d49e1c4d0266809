// Puts the current language's texts onto dialogs. Everywhere here, no language means the built-in English texts.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/win32.h"

#include <span>

inline const wchar_t* Translate(const CUiLanguage* language, const wchar_t* text)
{
    return language ? language->Translate(text) : text;
}

// For a window that still has its English texts, and all its children.
void TranslateWindow(const CUiLanguage* language, HWND window);

// Replaces the entries of a combo box.
void FillComboFromTextList(HWND dialog, int comboId, std::span<const wchar_t* const> texts,
                           const CUiLanguage* language);

// For a window that was translated before: takes the English texts from a throw-away copy of its template, which is
// made as a hidden child of `parent`. What the user typed stays.
void ReloadDialogTexts(const CUiLanguage* language, HWND window, int templateId, HWND parent);

// Children are paired in order by class and id; one that has no partner, such as an inserted panel, is left alone.
void CopyChildWindowTexts(HWND target, HWND source, const CUiLanguage* language);

// The procedure of a dialog that does nothing.
INT_PTR CALLBACK AcceptInitDialogProc(HWND window, UINT id, WPARAM wParam, LPARAM lParam);
