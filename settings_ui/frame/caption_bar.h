// The border of the page area with its title strip: the page's icon and caption, and at the right end up to three
// indicators with tooltips.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/windows/gdi.h"
#include "ui/drawing/image_strip.h"
#include "ui/window/window_impl.h"

#include <array>

// In the order of the cells of their picture.
enum class Indicator
{
    Alert,
    PdfA,
    Help,
};

class CPageCaptionBar : public CWindowImpl
{
public:
    static constexpr int kStripHeight = 26;
    static constexpr int kNoIcon = -1;

    bool Create(HWND parent, const RECT& rect);

    // The strip is not copied.
    void SetImageStrip(const CImageStrip* strip) { m_pageIcons = strip; }
    void SetTitle(const wchar_t* text, int icon);
    const CStrBufW& Title() const { return m_title; }

    // Indicators line up from the right in the order in which they were shown.
    void SetIndicator(Indicator indicator, bool visible);
    bool IsShown(Indicator indicator) const { return std::ranges::count(m_slots, indicator) != 0; }
    void SetTooltip(Indicator indicator, const wchar_t* text) { m_tooltips[ToUnderlying(indicator)] = text; }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    static constexpr int kSlotCount = 3;

    RECT StripRect() const;
    RECT SlotRect(int slot) const;
    void InvalidateStrip() const;
    void CreateTitleFont();
    void CreateTooltip();
    void RelayToTooltip(const Message& message) const;
    void SupplyTooltipText(NMTTDISPINFOW& request) const;
    void Paint(HDC target) const;
    COLORREF PaintStripBackground(HDC dc) const;

    CStrBufW m_title;
    int m_titleIcon = kNoIcon;
    UniqueFont m_titleFont;
    const CImageStrip* m_pageIcons = nullptr;
    CImageStrip m_indicatorIcons;
    OwnedPage m_stripPicture;
    std::array<std::optional<Indicator>, kSlotCount> m_slots;
    std::array<CStrBufW, kSlotCount> m_tooltips; // by indicator
    CWindow m_tooltip;
};
