// Takes over a drop-down-list combo box and draws it and its list, so that an entry can have a separator below it.
// The template gives the control CBS_OWNERDRAWFIXED without CBS_HASSTRINGS or CBS_SORT, and the parent reflects
// notifications.
//
// Unlike a standard combo box it reports CB_SETCURSEL too: with CBN_SELCHANGE, and with kComboSelectionChanged when the
// selection is another one.
#pragma once

#include "foundation/memory/containers.h"
#include "ui/controls/combo_drop_list.h"

enum class ComboItemFlags : uint32_t
{
    None = 0,
    SeparatorBelow = 0x2,
};

class COwnerDrawCombo : public CWindowImpl
{
public:
    static constexpr int32_t kNoValue = -1;

    bool SubclassWindow(HWND window);

    // Both answer the entry's index, or CB_ERR when memory is out. An index outside the entries means the end.
    int AddItem(const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data);
    int InsertItem(int index, const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data);

    // A null text keeps the old one. False for an index outside the entries.
    bool SetItem(int index, const wchar_t* text, int32_t value, ComboItemFlags flags, int32_t data);
    void ResetContent();

    int Count() const { return static_cast<int>(m_entries.size()); }
    int Selection() const { return static_cast<int>(Send(CB_GETCURSEL)); }

    // 0 for an index outside the entries.
    int32_t GetItemData(int index) const;

    // Both answer the index of the first such entry. Without one they answer CB_ERR, and the selection is cleared.
    int FindItemByData(int32_t data) const;
    int SelectItemByData(int32_t data);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    struct Entry : CMemObject
    {
        CStrBufW text;
        ComboItemFlags flags = ComboItemFlags::None;
        int32_t value = kNoValue;
        int32_t data = 0;
        SIZE textSize = {};

        int SeparatorHeight() const;
    };

    Entry* EntryAt(int index) const;
    SIZE LayoutItem(const Entry& entry) const;
    void MeasureText(Entry& entry) const;
    void UpdateItems();
    void FitSelectionField() const;
    MessageResult OnMeasureItem(MEASUREITEMSTRUCT& item) const;
    void DrawSelectionField(const DRAWITEMSTRUCT& item) const;
    void DrawListEntry(const DRAWITEMSTRUCT& item) const;
    void DrawEntryText(HDC dc, const Entry& entry, RECT rect, bool selected) const;
    void OnDrawItem(const DRAWITEMSTRUCT& item) const;
    LRESULT CopyItemText(int index, wchar_t* buffer) const;
    int SelectString(int after, const wchar_t* text);

    Vector<Owned<Entry>> m_entries;
    ComboListExtent m_extent;
    CComboDropList m_dropList{*this, m_extent};
    int m_defaultHeight = 0;
    mutable int m_fieldMargin = 0; // what the combo box adds to the height that it is given
};
