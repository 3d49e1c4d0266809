// A header or a footer: three sections of text, each in a font of its own. Also the presets that the page offers.
#pragma once

#include "driver/settings/text_macros.h"
#include "driver/settings/tree/param_tree.h"

#include <array>

enum class PageEdge
{
    Header,
    Footer,
};

inline constexpr int kSectionCount = 3;
inline constexpr wchar_t kDefaultSectionFont[] = L"Arial";
inline constexpr int kDefaultSectionFontSize = 100;

struct HeaderFooterItem
{
    CStrBufW font;
    COLORREF color = RGB(0, 0, 0);
    bool fontBold = false;
    bool fontItalic = false;
    uint32_t fontSize = 0; // tenths of a point
    CStrBufW value;        // with macros

    bool operator==(const HeaderFooterItem& other) const;

    // These two keep whatever a profile holds within what GDI can draw.
    int ShownFontSize() const;
    COLORREF ShownColor() const { return color & RGB(255, 255, 255); }

    LOGFONTW DescribeFont(int height) const;
};

// Left, centre, right.
using HeaderFooterSet = std::array<HeaderFooterItem, kSectionCount>;

// The node is "HeadersFooters.Header" or "HeadersFooters.Footer".
HeaderFooterSet LoadHeaderFooterSet(ParamRef node);
void SaveHeaderFooterSet(const HeaderFooterSet& set, ParamRef node);

HeaderFooterSet WithMacrosExpanded(HeaderFooterSet set, const MacroValues& macroContext);

// The set in one line, for a list.
CStrBufW DescribeHeaderFooterSet(const HeaderFooterSet& set, const MacroValues& macroContext,
                                 const CUiLanguage* language);

// The first preset is the empty one.
using HeaderFooterPresets = std::array<HeaderFooterSet, 8>;
HeaderFooterPresets DefaultHeaderFooterPresets(const CUiLanguage* language);
