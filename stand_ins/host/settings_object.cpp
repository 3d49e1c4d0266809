/*
 * Keeps the object that DRVUI_Init made, shows its pages in a property sheet and catches the
 * result. The constructor enters its own address as the owner, so the static callback can find its
 * way back and copy the DEVMODE when OK is reported.
 */
#include "stand_ins/host/settings_object.h"

#include <ole2.h>

#include <stdexcept>

SettingsObject::SettingsObject(const DriverLibrary& driver, const DrvDevmode& devmode)
    : m_object(driver.InitUi(0, 0, nullptr, &devmode.publicPart), driver.FreeUi)
{
    if (!m_object)
        throw std::runtime_error("the library made no settings pages");
    m_object->owner = {this, OnOwnerCall};
    // Comes after the throw: a constructor that throws gets no destructor call, so OleUninitialize
    // would never balance it.
    OleInitialize(nullptr);
}

SettingsObject::~SettingsObject()
{
    OleUninitialize();
}

INT_PTR SettingsObject::ShowSheet(DWORD flags) const
{
    PROPSHEETHEADERW header = {.dwSize = sizeof header, .dwFlags = flags | PSH_NOCONTEXTHELP};
    header.pszCaption = L"PDF-Quillet 4.0 for Varek Printing Preferences";
    header.nPages = m_object->pageCount;
    header.phpage = m_object->pages;
    return PropertySheetW(&header);
}

LONG_PTR CALLBACK SettingsObject::OnOwnerCall(HANDLE owner, UINT function, LPARAM, LPARAM result)
{
    SettingsObject& self = *static_cast<SettingsObject*>(owner);
    if (function == kOwnerSetResult && result == kOwnerResultOk)
        self.m_applied = self.m_object->devmode;
    return TRUE;
}

HWND ShownPageOf(HWND frame)
{
    HWND page = FindWindowExW(frame, nullptr, WC_DIALOG, nullptr);
    // A property sheet keeps visited pages as hidden children, so the first dialog found need not
    // be the one on show.
    while (page && !IsWindowVisible(page))
        page = FindWindowExW(frame, page, WC_DIALOG, nullptr);
    return page;
}
