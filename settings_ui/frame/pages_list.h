// The menu-like column from which the user picks a settings page: pages with their icons, separators, and scroll
// buttons when they do not all fit. It asks its parent with kSelectPageMessage before it selects an item.
#pragma once

#include "foundation/language/ui_language.h"
#include "settings_ui/frame/page_layout.h"
#include "ui/drawing/image_strip.h"
#include "ui/drawing/theme.h"
#include "ui/window/window_impl.h"

inline constexpr SIZE kPageIconSize = {18, 18};

class CPagesList : public CWindowImpl
{
public:
    static constexpr int kNoItem = -1;

    struct Item
    {
        static constexpr int kTextSize = 64;

        uint32_t position = kPageSeparator; // in the page table
        wchar_t text[kTextSize] = {};
        int icon = -1;
        bool disabled = false;

        bool IsSeparator() const { return position == kPageSeparator; }
    };

    bool Create(HWND parent, const RECT& rect, int controlId);

    // Neither is copied. The language is that of the context menu.
    void SetImageStrip(const CImageStrip* strip) { m_icons = strip; }
    void SetLanguage(const CUiLanguage* language) { m_language = language; }

    void OfferContextMenu(bool offer) { m_offersMenu = offer; }
    void AllowSelectingSeparators() { m_separatorsSelectable = true; }

    // An index outside the items means the end. Both answer the index used, or kNoItem when memory is out.
    int InsertItem(const wchar_t* text, uint32_t position, int icon, int index = kNoItem);
    int InsertSeparator(int index = kNoItem) { return InsertItem(nullptr, kPageSeparator, -1, index); }

    // For an entry of an order: a separator, or a page under its translated name.
    int InsertEntry(uint32_t entry, const CUiLanguage* language, int index = kNoItem);
    void Fill(const PageOrder& order, const CUiLanguage* language);

    void ResetItems();
    void DeleteItem(int index);

    // The selection goes with its item.
    void SwapItems(int first, int second);

    int Count() const { return static_cast<int>(m_items.Count()); }
    Item* GetItem(int index) { return IsItem(index) ? &m_items[index] : nullptr; }

    int Selection() const { return m_selection; }
    void Select(int index);
    void ClearSelection();

    // In client coordinates; an item that is scrolled out lies outside the items area.
    RECT ItemRect(int index) const;
    RECT ItemsArea() const;

    int ScrollPosition() const { return m_scrollPosition; }
    void ScrollTo(int position);
    void EnsureVisible(int index);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    // What can lie under the mouse besides an item.
    static constexpr int kTopButton = -2;
    static constexpr int kBottomButton = -3;

    bool IsItem(int index) const { return index >= 0 && index < Count(); }
    bool IsSelectable(int index) const;
    int HeightOfItems(int count) const;
    bool NeedsScrolling() const;
    int LargestScrollPosition() const;
    RECT InnerArea() const;
    RECT ButtonRect(int button) const;
    int ElementAt(POINT point) const;
    void Redraw(int element) const;
    void UpdateMetrics();
    void UpdateLayout();

    void SetHot(int element);
    void OnButtonDown(POINT point);
    void OnMouseMove(POINT point);
    void OnKey(WPARAM key);
    void ShowContextMenu(POINT screen) const;

    void Paint(HDC dc) const;
    void PaintBorder(HDC dc) const;
    void PaintItem(HDC dc, int index) const;
    void PaintButton(HDC dc, int button) const;
    static void PaintBands(HDC dc, const RECT& rect);

    CArray<Item> m_items;
    int m_selection = kNoItem;
    int m_hot = kNoItem;
    int m_scrollPosition = 0;
    std::optional<POINT> m_lastMousePosition; // none while the mouse is elsewhere

    int m_itemHeight = 0;
    int m_separatorHeight = 0;
    int m_buttonHeight = 0;
    HFONT m_font = nullptr;
    CTheme m_borderTheme;
    CTheme m_buttonTheme;

    const CImageStrip* m_icons = nullptr;
    const CUiLanguage* m_language = nullptr;
    bool m_offersMenu = false;
    bool m_separatorsSelectable = false;
};
