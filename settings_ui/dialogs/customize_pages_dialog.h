// Lets the user choose which settings pages are listed, and in which order.
#pragma once

#include "settings_ui/dialogs/settings_dialog.h"
#include "settings_ui/frame/pages_list.h"

class CCustomizePagesDialog : public CSettingsDialog
{
public:
    CCustomizePagesDialog(const CUiLanguage* language, const CImageStrip& icons, uint32_t pageMask,
                          const PageOrder& order);

    // After OK: the new order, compacted.
    PageOrder TakeOrder() { return std::move(m_result); }

    CPagesList& AvailableList() { return m_available; }
    CPagesList& CurrentList() { return m_current; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnInitDialog() override;
    bool OnOk() override;

private:
    void CreateList(CPagesList& list, int placeholderId);
    void FillLists(const PageOrder& order);
    int EndRow() const { return m_current.Count() - 1; }
    void AddEntry();
    void RemoveEntry();
    void MoveEntry(int step);

    const CImageStrip& m_icons;
    uint32_t m_pageMask;
    const PageOrder& m_firstOrder;
    PageOrder m_result;
    CPagesList m_available; // starts with a separator, which can be added again and again
    CPagesList m_current;   // ends in a separator, which is the place for adding at the end
};
