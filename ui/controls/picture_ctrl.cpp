/*
 * Shows an owned picture in place of the link control's text, overriding both the painting and the
 * rectangle that reacts to the mouse. A new picture replaces the old one, updates that rectangle
 * and repaints. Both overrides place the picture with AlignPicture, but only Paint uses
 * m_alignment.
 */
#include "ui/controls/picture_ctrl.h"

#include "imaging/gdi/page_drawing.h"

RECT AlignPicture(const RECT& area, SIZE size, PictureAlignment alignment)
{
    const RECT centred = CentredIn(area, size);
    // Left and Top are zero and cannot be tested for, so they are what remains when no other bit
    // is set. In an area from 0 to 100, a width of 40 gives x = 60 at the right, and a width of
    // 140 gives -40.
    const LONG x = HasFlag(alignment, PictureAlignment::Right)              ? area.right - size.cx
                   : HasFlag(alignment, PictureAlignment::HorizontalCentre) ? centred.left
                                                                            : area.left;
    const LONG y = HasFlag(alignment, PictureAlignment::Bottom)           ? area.bottom - size.cy
                   : HasFlag(alignment, PictureAlignment::VerticalCentre) ? centred.top
                                                                          : area.top;
    return RectAt(x, y, size.cx, size.cy);
}

void CPictureCtrl::SetImage(OwnedPage image)
{
    m_image = std::move(image);
    UpdateLinkRect();
    Invalidate();
}

void CPictureCtrl::SetAlignment(PictureAlignment alignment)
{
    m_alignment = alignment;
    Invalidate();
}

bool CPictureCtrl::UpdateLinkRect()
{
    // A picture set before subclassing is measured later, when InitLink calls this override.
    if (!Exists())
        return false;
    constexpr PictureAlignment kTopLeft = PictureAlignment::Top | PictureAlignment::Left;
    // Without a picture the whole client area becomes the link's rectangle.
    SetLinkRect(m_image ? AlignPicture(ClientRect(), PictureSize(*m_image), kTopLeft) : ClientRect());
    return true;
}

void CPictureCtrl::Paint(HDC dc)
{
    if (!m_image)
        return;

    // A static control paints through its parent's device context, which does not end at the control's edges.
    const ScopedDcState state(dc);
    const RECT client = ClientRect();
    // A picture larger than the control gets a place that reaches beyond the client area, so the
    // clip has to cut it.
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
    const RECT place = AlignPicture(client, PictureSize(*m_image), m_alignment);
    static_cast<void>(
        Page_DrawRectToDC(m_image.get(), dc, place.left, place.top, WidthOf(place), HeightOf(place), 0, 0));
}
