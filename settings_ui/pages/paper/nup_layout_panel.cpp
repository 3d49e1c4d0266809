/*
 * Edits how many pages share a sheet, in what order, and whether they have borders. The choice of
 * orders depends on the count, so the order list is filled by hand and its binding carries no
 * texts. Each change of the count refills that list before the preview reads the layout.
 */
#include "resources/paper/ids.h"
#include "settings_ui/pages/paper/layout_panels.h"

namespace
{

constexpr wchar_t kOrderKey[] = L"Paper.NupOrder";

constexpr const wchar_t* kCountNames[] = {L"1 page",  L"2 pages", L"4 pages", L"6 pages",
                                          L"8 pages", L"9 pages", L"16 pages"};
// Checks only that the lengths agree. The entries must also stand in the same order as in
// kPagesPerSheet.
static_assert(std::size(kCountNames) == std::size(kPagesPerSheet));

constexpr const wchar_t* kPairOrders[] = {L"Left To Right", L"Right To Left"};
constexpr const wchar_t* kGridOrders[] = {L"Across From Left", L"Down From Left", L"Across From Right",
                                          L"Down From Right"};

constexpr Binding kBindings[] = {
    BindList(IDC_NUP_COUNT, L"Paper.Nup", kCountNames, Write::AtOnce),
    BindList(IDC_NUP_ORDER, kOrderKey, {}, Write::AtOnce),
    BindCheck(IDC_NUP_BORDERS, L"Paper.Borders", Write::AtOnce),
};

TextList OrdersFor(int pagesPerSheet)
{
    if (pagesPerSheet == 1)
        return {};
    // The arrays differ in length and thus in type; naming TextList gives both branches a common
    // one.
    return pagesPerSheet == 2 ? TextList(kPairOrders) : kGridOrders;
}

} // namespace

CNupLayoutPanel::CNupLayoutPanel(CSettingsPage& page, CPaperPreview& preview)
    : CLayoutPanel(page, preview, IDD_NUP_LAYOUT, kBindings)
{
}

void CNupLayoutPanel::Load()
{
    // The binding can select a stored order only in a list that already has its entries.
    FillOrderList();
    CLayoutPanel::Load();
}

void CNupLayoutPanel::OnLanguageChanged()
{
    CLayoutPanel::OnLanguageChanged();
    FillOrderList();
}

void CNupLayoutPanel::Enable(bool enable)
{
    EnableItems({IDC_NUP_ORDER_LABEL, IDC_NUP_ORDER, IDC_NUP_BORDERS}, enable && Layout().pagesPerSheet > 1);
}

void CNupLayoutPanel::OnBoundControlChanged(int controlId)
{
    if (controlId == IDC_NUP_COUNT)
        FillOrderList();
    UpdatePreview();
    CLayoutPanel::OnBoundControlChanged(controlId);
}

// An order that the count does not have becomes the first.
void CNupLayoutPanel::FillOrderList()
{
    const TextList orders = OrdersFor(Layout().pagesPerSheet);
    const CComboBox list = Combo(IDC_NUP_ORDER);
    list.Refill(orders, Page().Language());
    // With one page the stored order is left alone, so going from 4 pages to 1 and back keeps it.
    if (orders.empty())
        return;
    list.Select(Settings().GetInt(kOrderKey));
    // Going from 4 pages to 2 with order 3 stored finds only two entries, so order 0 is stored
    // instead.
    Settings().SetInt(kOrderKey, list.SelectionOrFirst());
}
