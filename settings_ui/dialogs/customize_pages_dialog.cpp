#include "settings_ui/dialogs/customize_pages_dialog.h"

#include "resources/frame/ids.h"

CCustomizePagesDialog::CCustomizePagesDialog(const CUiLanguage* language, const CImageStrip& icons, uint32_t pageMask,
                                             const PageOrder& order)
    : CSettingsDialog(IDD_CUSTOMIZE, language), m_icons(icons), m_pageMask(pageMask), m_firstOrder(order)
{
}

MessageResult CCustomizePagesDialog::ProcessWindowMessage(const Message& message)
{
    if (message.IsCommand(IDC_CUSTOMIZE_ADD))
        AddEntry();
    else if (message.IsCommand(IDC_CUSTOMIZE_REMOVE))
        RemoveEntry();
    else if (message.IsCommand(IDC_CUSTOMIZE_UP))
        MoveEntry(-1);
    else if (message.IsCommand(IDC_CUSTOMIZE_DOWN))
        MoveEntry(1);
    else if (message.IsCommand(IDC_CUSTOMIZE_RESET))
        FillLists(DefaultPageOrder(m_pageMask));
    else
        return CSettingsDialog::ProcessWindowMessage(message);
    return 0;
}

void CCustomizePagesDialog::OnInitDialog()
{
    CTheme::EnableDialogTexture(Handle(), ETDT_ENABLETAB);
    CreateList(m_available, IDC_CUSTOMIZE_AVAILABLE);
    CreateList(m_current, IDC_CUSTOMIZE_CURRENT);
    FillLists(m_firstOrder);
}

bool CCustomizePagesDialog::OnOk()
{
    if (!m_result.Resize(m_current.Count()))
        return false;
    for (int row = 0; row < m_current.Count(); ++row)
        m_result[row] = m_current.GetItem(row)->position;
    CompactPageSeparators(m_result);
    return true;
}

void CCustomizePagesDialog::CreateList(CPagesList& list, int placeholderId)
{
    const CWindow placeholder = Item(placeholderId);
    list.SetImageStrip(&m_icons);
    list.AllowSelectingSeparators();
    list.Create(Handle(), placeholder.RectInParent(), placeholderId);
    SetWindowPos(list, placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    placeholder.Destroy();
}

void CCustomizePagesDialog::FillLists(const PageOrder& order)
{
    m_current.Fill(order, Language());
    m_current.InsertSeparator();

    m_available.ResetItems();
    m_available.InsertSeparator();
    for (const uint32_t entry : DefaultPageOrder(m_pageMask))
    {
        if (entry != kPageSeparator && order.Find(entry) == PageOrder::kNotFound)
            m_available.InsertEntry(entry, Language());
    }
    m_available.Select(0);
    m_current.Select(0);
}

void CCustomizePagesDialog::AddEntry()
{
    const int from = m_available.Selection();
    const int to = m_current.Selection() == CPagesList::kNoItem ? EndRow() : m_current.Selection();
    const CPagesList::Item* item = m_available.GetItem(from);
    if (!item || m_current.InsertEntry(item->position, Language(), to) == CPagesList::kNoItem)
        return;
    if (!item->IsSeparator())
    {
        m_available.DeleteItem(from);
        m_available.Select(std::min(from, m_available.Count() - 1));
    }
    m_current.Select(to + 1);
    m_current.EnsureVisible(to + 1);
}

void CCustomizePagesDialog::RemoveEntry()
{
    const int row = m_current.Selection();
    const CPagesList::Item* item = m_current.GetItem(row);
    if (!item || row == EndRow())
        return;
    if (!item->IsSeparator())
        m_available.Select(m_available.InsertEntry(item->position, Language()));
    m_current.DeleteItem(row);
    m_current.Select(row);
}

void CCustomizePagesDialog::MoveEntry(int step)
{
    const int from = m_current.Selection();
    const int to = from + step;
    if (std::min(from, to) < 0 || std::max(from, to) >= EndRow())
        return;
    m_current.SwapItems(from, to);
    m_current.EnsureVisible(to);
}
