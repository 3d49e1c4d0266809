/*
 * Shows and edits where one page lies on the sheet and how large it is. Only a position and a
 * scale are stored; Load derives width and height from them, and OnNumberChanged turns a typed
 * width or height back into a scale. After a change the placement is written first, then the
 * preview is updated and the panel reloaded, so that the other fields follow. Fitting and centring
 * replace stored numbers with computed ones on display only. The panel also paints a chain that
 * links the size fields with the scale.
 */
#include "imaging/gdi/page_drawing.h"
#include "resources/paper/ids.h"
#include "settings_ui/pages/paper/layout_panels.h"
#include "ui/window/paint.h"

namespace
{

constexpr Binding kBindings[] = {
    BindCheck(IDC_NORMAL_CENTER, L"Paper.Center", Write::AtOnce),
    BindCheck(IDC_NORMAL_FIT, L"Paper.Fit", Write::AtOnce),
};

constexpr int32_t kLargestScale = 6400;
constexpr FixedPointScale kPercentScale = {1, 10, 1};

constexpr int kChainSize = 14;
constexpr int kChainLineWidth = 2;

// The user may be typing in the edit, and would lose the caret.
void ShowUnlessFocused(CNumEdit& edit, int32_t minimum, int32_t maximum, int32_t value, FixedPointScale scale)
{
    if (!edit.HasFocus())
        edit.Init(minimum, maximum, value, scale);
}

} // namespace

CNormalLayoutPanel::CNormalLayoutPanel(CSettingsPage& page, CPaperPreview& preview)
    : CLayoutPanel(page, preview, IDD_NORMAL_LAYOUT, kBindings)
{
}

void CNormalLayoutPanel::Load()
{
    PaperLayout layout = Layout();
    // CPaperPage reloads this panel whichever layout is chosen, so the numbers are always worked
    // out as for the normal one.
    layout.type = LayoutType::Normal;
    // A fitted page counts as centred, so this box is shown checked even if its own setting is
    // off.
    Item(IDC_NORMAL_CENTER).SetChecked(layout.fit || layout.centre);
    Item(IDC_NORMAL_FIT).SetChecked(layout.fit);

    const SIZE paper = layout.PaperAsDrawn();
    const SIZE sheet = layout.SheetAsDrawn();
    PagePlacement shown = layout.placement;
    // MulDiv returns -1 when the result overflows, and the lower bound turns that into 0.
    const auto scaled = [&](int length) { return std::max(MulDiv(length, shown.scale, PagePlacement::kFullScale), 0); };
    const SIZE size = layout.fit ? FitSizeIntoBox(sheet, paper) : SIZE{scaled(paper.cx), scaled(paper.cy)};
    // Fitting derives the scale from the width: a paper 2100 wide that is drawn 1050 wide has half
    // of kFullScale. Centring keeps the scale and derives the position: 2100 on a sheet of 2970
    // starts at 435, and 2970 on a sheet of 2100 starts at -435.
    if (layout.fit)
        shown.scale = MulDiv(size.cx, PagePlacement::kFullScale, paper.cx);
    else if (layout.centre)
        shown = {(sheet.cx - size.cx) / 2, (sheet.cy - size.cy) / 2, shown.scale};

    // A field that is skipped because it has the focus catches up later, since
    // ProcessWindowMessage reloads the panel when an edit loses it.
    ShowUnlessFocused(m_width, kShortestPaperSide, kLongestPaperSide, size.cx, UnitScale());
    ShowUnlessFocused(m_height, kShortestPaperSide, kLongestPaperSide, size.cy, UnitScale());
    ShowUnlessFocused(m_left, -kLongestPaperSide, kLongestPaperSide, shown.left, UnitScale());
    ShowUnlessFocused(m_top, -kLongestPaperSide, kLongestPaperSide, shown.top, UnitScale());
    ShowUnlessFocused(m_scale, PagePlacement::kSmallestScale, kLargestScale, shown.scale, kPercentScale);
}

void CNormalLayoutPanel::UpdateEnableState()
{
    const PaperLayout layout = Layout();
    // The scale field still has its old state here and should be enabled exactly when fit is off.
    // If the two are equal, the state is about to flip, and the chain needs repainting because its
    // colour depends on it. After the EnableItems calls below this test would no longer notice the
    // change.
    if (m_scale.IsEnabled() == layout.fit)
    {
        const RECT chain = ChainColumn();
        InvalidateRect(Handle(), &chain, TRUE);
    }
    EnableItems({IDC_NORMAL_POSITION_LABEL, IDC_NORMAL_LEFT, IDC_NORMAL_LEFT_SPIN, IDC_NORMAL_TOP, IDC_NORMAL_TOP_SPIN},
                !layout.fit && !layout.centre);
    EnableItems({IDC_NORMAL_CENTER, IDC_NORMAL_SIZE_LABEL, IDC_NORMAL_WIDTH, IDC_NORMAL_WIDTH_SPIN, IDC_NORMAL_HEIGHT,
                 IDC_NORMAL_HEIGHT_SPIN, IDC_NORMAL_SCALE_LABEL, IDC_NORMAL_SCALE, IDC_NORMAL_SCALE_SPIN},
                !layout.fit);
}

MessageResult CNormalLayoutPanel::ProcessWindowMessage(const Message& message)
{
    if (message.id == WM_PAINT)
        PaintChain(PaintDc(message).Get());
    else if (message.id == WM_COMMAND && message.CommandCode() == EN_CHANGE && !IsLoading())
        OnNumberChanged(message.CommandId());
    else if (IsEditLosingFocus(message))
        Reload();
    else
        return CLayoutPanel::ProcessWindowMessage(message);
    return 0;
}

void CNormalLayoutPanel::OnInitDialog()
{
    m_chain = LoadPngResourcePage(IDB_PAPER_CHAIN);
    m_left.Attach(Handle(), IDC_NORMAL_LEFT, IDC_NORMAL_LEFT_SPIN);
    m_top.Attach(Handle(), IDC_NORMAL_TOP, IDC_NORMAL_TOP_SPIN);
    m_width.Attach(Handle(), IDC_NORMAL_WIDTH, IDC_NORMAL_WIDTH_SPIN);
    m_height.Attach(Handle(), IDC_NORMAL_HEIGHT, IDC_NORMAL_HEIGHT_SPIN);
    m_scale.Attach(Handle(), IDC_NORMAL_SCALE, IDC_NORMAL_SCALE_SPIN);
}

void CNormalLayoutPanel::OnBoundControlChanged(int)
{
    UpdatePreview();
    Reload();
}

void CNormalLayoutPanel::OnNumberChanged(int controlId)
{
    // A field that the layout computes itself is ignored: size while fitted, position while fitted
    // or centred. Otherwise a displayed result would overwrite the stored placement.
    const PaperLayout layout = Layout();
    const bool isPositioned = !layout.fit && !layout.centre;
    PagePlacement placement = layout.placement;
    if (controlId == IDC_NORMAL_SCALE)
        placement.scale = m_scale.GetValue();
    else if (controlId == IDC_NORMAL_WIDTH && !layout.fit)
        placement.scale = MulDiv(m_width.GetValue(), PagePlacement::kFullScale, layout.PaperAsDrawn().cx);
    else if (controlId == IDC_NORMAL_HEIGHT && !layout.fit)
        placement.scale = MulDiv(m_height.GetValue(), PagePlacement::kFullScale, layout.PaperAsDrawn().cy);
    else if (controlId == IDC_NORMAL_LEFT && isPositioned)
        placement.left = m_left.GetValue();
    else if (controlId == IDC_NORMAL_TOP && isPositioned)
        placement.top = m_top.GetValue();

    // Several typed sizes can round to the same scale, in which case there is nothing to store or
    // redraw.
    if (placement == layout.placement)
        return;
    WritePagePlacement(Settings(), placement);
    UpdatePreview();
    Reload();
}

// Between the width and the height, and down to the scale.
RECT CNormalLayoutPanel::ChainColumn() const
{
    // Used for invalidating as well as for painting, so whatever PaintChain draws should stay
    // within this rectangle.
    const RECT width = Item(IDC_NORMAL_WIDTH_SPIN).RectInParent();
    return {width.right, width.top, m_height.RectInParent().left, Item(IDC_NORMAL_SCALE_SPIN).RectInParent().bottom};
}

void CNormalLayoutPanel::PaintChain(HDC dc) const
{
    const RECT column = ChainColumn();
    const RECT gap = {column.left, column.top, column.right, Item(IDC_NORMAL_WIDTH_SPIN).RectInParent().bottom};
    const RECT chain = CentredIn(gap, {kChainSize, kChainSize});
    std::ignore = Page_DrawRectToDC(m_chain.get(), dc, chain.left, chain.top, kChainSize, kChainSize, 0, 0);

    const LOGBRUSH ink = {BS_SOLID, m_scale.IsEnabled() ? RGB(0, 0, 0) : RGB(128, 128, 128), 0};
    const UniquePen pen(ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, kChainLineWidth, &ink, 0, nullptr));
    // Declared after the pen and therefore destroyed before it, so the pen is no longer selected
    // when it is deleted.
    const ScopedSelect selection(dc, pen.Get());
    const RECT scale = Item(IDC_NORMAL_SCALE_SPIN).RectInParent();
    const POINT bend = {(column.left + column.right) / 2, (scale.top + scale.bottom) / 2};
    // Starts 2 pixels above the lower edge of the chain picture so that no gap shows, runs down to
    // the middle of the scale row, and turns left there for 7 pixels, half of kChainSize.
    const POINT line[] = {{bend.x, chain.bottom - kChainLineWidth}, bend, {bend.x - kChainSize / 2, bend.y}};
    Polyline(dc, line, std::size(line));
}
