// The everyday operations on a standard combo box.
#pragma once

#include "ui/helpers/translation.h"
#include "ui/window/window.h"

#include <algorithm>

using TextList = std::span<const wchar_t* const>;

class CComboBox : public CWindow
{
public:
    CComboBox(CWindow window) : CWindow(window) {}

    int Count() const { return static_cast<int>(Send(CB_GETCOUNT)); }
    int Selection() const { return static_cast<int>(Send(CB_GETCURSEL)); }
    int SelectionOrFirst() const { return std::max(Selection(), 0); }

    void Clear() const { Send(CB_RESETCONTENT); }

    // These two answer the entry's index, or a negative number.
    int Add(const wchar_t* text) const { return static_cast<int>(Send(CB_ADDSTRING, 0, text)); }
    int FindStart(const wchar_t* start) const { return static_cast<int>(Send(CB_FINDSTRING, -1, start)); }

    // An index that names no entry selects the first.
    void Select(int index) const { Send(CB_SETCURSEL, index >= 0 && index < Count() ? index : 0); }

    // The same, but such an index clears the selection.
    void SelectOrNone(int index) const { Send(CB_SETCURSEL, index >= 0 && index < Count() ? index : CB_ERR); }

    // Selects the entry that reads `text`; an editable combo box that has none shows the text alone.
    void SelectOrShow(const wchar_t* text) const
    {
        const int entry = static_cast<int>(Send(CB_FINDSTRINGEXACT, -1, text));
        Send(CB_SETCURSEL, entry);
        if (entry < 0)
            SetText(text);
    }

    // Replaces the entries by the translations of `texts`, and selects the same index again.
    void Refill(TextList texts, const CUiLanguage* language) const
    {
        const int selection = Selection();
        FillComboFromTextList(Parent(), Id(), texts, language);
        Select(selection);
    }
};
