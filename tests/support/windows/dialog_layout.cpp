#include "tests/support/windows/dialogs.h"

#include "foundation/windows/gdi.h"

namespace test
{
namespace
{

// In pixels: a check box's square with its gap, a button's edges, a group box's corners.
constexpr int kCheckMarkWidth = 17;
constexpr int kButtonEdges = 6;
constexpr int kGroupCorners = 12;

// An up-down sits on its buddy's frame, and neighbours may round to the same pixel.
constexpr int kTolerance = 2;

doctest::String NameOf(CWindow control)
{
    return Describe(std::to_wstring(control.Id()) + L" " + control.ClassName().Text() + L" " + TextOf(control));
}

bool IsGroupBox(CWindow control)
{
    return control.IsOfClass(WC_BUTTONW) && (control.Style() & BS_TYPEMASK) == BS_GROUPBOX;
}

bool IsLabel(CWindow control)
{
    const DWORD type = control.Style() & SS_TYPEMASK;
    return control.IsOfClass(WC_STATICW) && (type <= SS_RIGHT || type == SS_LEFTNOWORDWRAP);
}

// Frames, lines and placeholders are there to have other controls on them.
bool IsBackdrop(CWindow control)
{
    return IsGroupBox(control) || (control.IsOfClass(WC_STATICW) && control.Text().IsEmpty());
}

// What the control takes of its width apart from its text; none for one whose text may be cut or is not shown.
std::optional<int> WidthBesideText(CWindow control)
{
    if (IsLabel(control) && !(control.Style() & SS_ELLIPSISMASK))
        return 0;
    if (!control.IsOfClass(WC_BUTTONW))
        return std::nullopt;
    switch (control.Style() & BS_TYPEMASK)
    {
    case BS_OWNERDRAW:
        return std::nullopt;
    case BS_GROUPBOX:
        return kGroupCorners;
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return kButtonEdges;
    default:
        return control.Style() & BS_PUSHLIKE ? kButtonEdges : kCheckMarkWidth;
    }
}

void CheckTextFits(CWindow control)
{
    const std::optional<int> taken = WidthBesideText(control);
    const CStrBufW text = control.Text();
    if (!taken || text.IsEmpty())
        return;

    const bool wraps =
        IsLabel(control) ? (control.Style() & SS_TYPEMASK) != SS_LEFTNOWORDWRAP : control.Style() & BS_MULTILINE;
    RECT room = control.ClientRect();
    room.right -= *taken;
    RECT needed = room;
    const ClientDc dc(control);
    const ScopedSelect font(dc.Get(), control.Font());
    DrawTextW(dc.Get(), text.Text(), text.Length(), &needed, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    CHECK_MESSAGE((needed.right <= room.right && needed.bottom <= room.bottom + kTolerance), NameOf(control), " needs ",
                  needed.right, " x ", needed.bottom, " and has ", room.right, " x ", room.bottom);
}

bool Overlap(CWindow first, CWindow second)
{
    const RECT a = first.RectInParent();
    const RECT b = second.RectInParent();
    RECT common;
    return IntersectRect(&common, &a, &b) && WidthOf(common) > kTolerance && HeightOf(common) > kTolerance;
}

} // namespace

void CheckDialogLayout(CWindow dialog)
{
    const RECT client = dialog.ClientRect();
    std::vector<CWindow> placed;
    for (CWindow control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT))
    {
        if (!(control.Style() & WS_VISIBLE))
            continue;
        const RECT rect = control.RectInParent();
        CHECK_MESSAGE((rect.left >= 0 && rect.top >= 0 && rect.right <= client.right && rect.bottom <= client.bottom),
                      NameOf(control), " sticks out of its dialog");
        CheckTextFits(control);
        if (control.IsOfClass(L"#32770"))
            CheckDialogLayout(control);
        if (IsBackdrop(control) || control.IsOfClass(WC_TABCONTROLW))
            continue;
        for (const CWindow other : placed)
        {
            if (Overlap(control, other))
                FAIL_CHECK(NameOf(control), " overlaps ", NameOf(other));
        }
        placed.push_back(control);
    }
}

} // namespace test
