/*
 * Connects one BookmarkRule at a time with the detection and display controls of the page. Edit
 * stores the controls into the rule shown before and then shows the next, and a null rule leaves
 * the editor with nothing to write to. The criteria check boxes go into the rule at once, because
 * the enabled state of the other fields is worked out from its flags; everything else waits in the
 * controls until Store. Attach has to run before a rule is shown, as it ties the number and colour
 * fields to their windows.
 */
#include "settings_ui/pages/bookmarks/rule_editor.h"

#include "resources/bookmarks/ids.h"

namespace
{

using Flags = BookmarkFlags;

// In tenths of a point: sizes run from 1 to 1024 points with 12 as the fallback, and tolerances
// from 0 to 16 with 1.
constexpr NumberRange kSizeRange = {10, 10240, 120};
constexpr NumberRange kToleranceRange = {0, 160, 10};

struct Criterion
{
    int checkBox;
    Flags flag;
};

constexpr Criterion kCriteria[] = {
    {IDC_BOOKMARKS_BY_FONT, Flags::ByFont},
    {IDC_BOOKMARKS_BY_STYLE, Flags::ByStyle},
    {IDC_BOOKMARKS_BY_SIZE, Flags::BySize},
    {IDC_BOOKMARKS_BY_COLOR, Flags::ByColor},
};

// The order is fixed by StyleList: bold adds 1 to the index and italic adds 2, so "Bold-Italic"
// has to be entry 3.
constexpr const wchar_t* kStyles[] = {L"Regular", L"Bold", L"Italic", L"Bold-Italic"};

// A list of kStyles, whose index is made of two of the flags.
struct StyleList
{
    static constexpr int kBoldBit = 0x1;
    static constexpr int kItalicBit = 0x2;

    int controlId;
    Flags bold;
    Flags italic;

    // Bold alone gives 1, italic alone 2, both 3 and neither 0. FlagsOf is the reverse, so index 2
    // gives back just the italic flag.
    int IndexOf(Flags flags) const
    {
        return (HasFlag(flags, bold) ? kBoldBit : 0) | (HasFlag(flags, italic) ? kItalicBit : 0);
    }

    Flags FlagsOf(int index) const
    {
        return (index & kBoldBit ? bold : Flags::None) | (index & kItalicBit ? italic : Flags::None);
    }
};

// Both lists share the same texts but keep their choice in different bits, so the style to detect
// and the style to display don't disturb each other.
constexpr StyleList kStyleLists[] = {
    {IDC_BOOKMARKS_STYLE, Flags::Bold, Flags::Italic},
    {IDC_BOOKMARKS_DISPLAY_STYLE, Flags::DisplayBold, Flags::DisplayItalic},
};

} // namespace

CBookmarkRuleEditor::CBookmarkRuleEditor(CSettingsPage& page)
    : m_page(page), m_numericFields{{IDC_BOOKMARKS_SIZE, m_size}, {IDC_BOOKMARKS_TOLERANCE, m_tolerance}}
{
}

void CBookmarkRuleEditor::Attach()
{
    m_detectionColour.Attach(m_page.Item(IDC_BOOKMARKS_COLOR), m_page.Language());
    m_displayColour.Attach(m_page.Item(IDC_BOOKMARKS_DISPLAY_COLOR), m_page.Language());
    m_size.Attach(m_page, IDC_BOOKMARKS_SIZE, IDC_BOOKMARKS_SIZE_SPIN);
    m_size.Init(kSizeRange.minimum, kSizeRange.maximum, kSizeRange.fallback, kTenthsOfPointScale);
    m_tolerance.Attach(m_page, IDC_BOOKMARKS_TOLERANCE, IDC_BOOKMARKS_TOLERANCE_SPIN);
    m_tolerance.Init(kToleranceRange.minimum, kToleranceRange.maximum, kToleranceRange.fallback, kTenthsOfPointScale);
    Fonts().Fill();
}

void CBookmarkRuleEditor::FillLists()
{
    for (const StyleList& list : kStyleLists)
        Combo(list.controlId).Refill(kStyles, m_page.Language());
    m_detectionColour.TranslateTexts(m_page.Language());
    m_displayColour.TranslateTexts(m_page.Language());
}

void CBookmarkRuleEditor::Edit(BookmarkRule* rule)
{
    // This has to come before m_rule changes, or the values in the controls would land in the
    // wrong rule.
    Store();
    m_rule = rule;
    // Without a rule all five check boxes are cleared. The other controls keep their last
    // contents, which do no harm because Store does nothing while m_rule is null.
    const Flags flags = rule ? rule->flags : Flags::None;
    for (const auto& [checkBox, flag] : kCriteria)
        m_page.Item(checkBox).SetChecked(HasFlag(flags, flag));
    m_page.Item(IDC_BOOKMARKS_OPENED).SetChecked(HasFlag(flags, Flags::Opened));
    if (rule)
        Show(*rule);
}

void CBookmarkRuleEditor::Store()
{
    if (!m_rule)
        return;
    // The criteria are already up to date, so they are kept and the rest is built anew from the
    // controls. Flags of 0x4105 become 0x5 here; with "Italic" chosen, a regular display style and
    // the opened box clear, they end as 0x205.
    m_rule->flags &= Flags::Criteria;
    // A list without a selection counts as its first entry, "Regular", which adds no flag.
    for (const StyleList& list : kStyleLists)
        m_rule->flags |= list.FlagsOf(Combo(list.controlId).SelectionOrFirst());
    if (m_page.Item(IDC_BOOKMARKS_OPENED).IsChecked())
        m_rule->flags |= Flags::Opened;

    m_rule->fontName = Fonts().SelectedFont();
    m_rule->fontSize = m_size.GetValue();
    m_rule->sizeTolerance = m_tolerance.GetValue();
    m_rule->detectionColour = m_detectionColour.Rgb();
    m_rule->displayColour = m_displayColour.Rgb();
}

void CBookmarkRuleEditor::UpdateEnableStates(bool bookmarksEnabled, bool openedByItem) const
{
    // Without a rule everything here is disabled, even when bookmarks are on.
    const bool active = bookmarksEnabled && m_rule;
    m_page.EnableItems({IDC_BOOKMARKS_BY_FONT, IDC_BOOKMARKS_BY_STYLE, IDC_BOOKMARKS_BY_SIZE, IDC_BOOKMARKS_BY_COLOR,
                        IDC_BOOKMARKS_DISPLAY_STYLE_LABEL, IDC_BOOKMARKS_DISPLAY_STYLE,
                        IDC_BOOKMARKS_DISPLAY_COLOR_LABEL, IDC_BOOKMARKS_DISPLAY_COLOR},
                       active);
    m_page.EnableItems({IDC_BOOKMARKS_STATE_LABEL, IDC_BOOKMARKS_OPENED}, active && openedByItem);

    // A detection field is enabled only while its criterion is ticked. When inactive, no flag is
    // set, so the four calls below disable all of them.
    const Flags criteria = active ? m_rule->flags : Flags::None;
    m_page.EnableItems({IDC_BOOKMARKS_FONT}, HasFlag(criteria, Flags::ByFont));
    m_page.EnableItems({IDC_BOOKMARKS_STYLE}, HasFlag(criteria, Flags::ByStyle));
    m_page.EnableItems({IDC_BOOKMARKS_SIZE, IDC_BOOKMARKS_SIZE_SPIN, IDC_BOOKMARKS_PLUS_MINUS, IDC_BOOKMARKS_TOLERANCE,
                        IDC_BOOKMARKS_TOLERANCE_SPIN, IDC_BOOKMARKS_SIZE_UNIT},
                       HasFlag(criteria, Flags::BySize));
    m_page.EnableItems({IDC_BOOKMARKS_COLOR}, HasFlag(criteria, Flags::ByColor));
}

bool CBookmarkRuleEditor::OnChange(const Message& message) const
{
    // Show puts values into the size fields, which sends EN_CHANGE just as typing does. The
    // loading test keeps that from counting as a change by the user.
    if (!m_rule || m_page.IsLoading())
        return false;
    for (const auto& [checkBox, flag] : kCriteria)
    {
        if (message.IsCommand(checkBox))
        {
            // The rule is updated before returning true, since the page then refreshes the enabled
            // states from these flags.
            m_rule->flags = m_page.Item(checkBox).IsChecked() ? m_rule->flags | flag : m_rule->flags & ~flag;
            return true;
        }
    }
    // A size change is only reported here; its value is picked up by Store.
    return message.IsCommand(IDC_BOOKMARKS_SIZE, EN_CHANGE) || message.IsCommand(IDC_BOOKMARKS_TOLERANCE, EN_CHANGE);
}

void CBookmarkRuleEditor::Show(BookmarkRule& rule)
{
    // Keeps the notifications caused by the calls below from being taken for edits, for as long as
    // this method runs.
    const auto loading = m_page.Loading();
    for (const StyleList& list : kStyleLists)
        Combo(list.controlId).Select(list.IndexOf(rule.flags));
    Fonts().SelectFont(rule.fontName);
    m_size.SetValue(rule.fontSize);
    m_tolerance.SetValue(rule.sizeTolerance);
    // A stored colour may have bits above the 24 of red, green and blue, and these are cut off for
    // the button.
    m_detectionColour.SetColor(rule.detectionColour & CColorButton::kRgbBits);
    m_displayColour.SetColor(rule.displayColour & CColorButton::kRgbBits);
}

CFontCombo CBookmarkRuleEditor::Fonts() const
{
    return m_page.Item(IDC_BOOKMARKS_FONT);
}
