// Shows a picture at its natural size in a static control. Given a target, the picture is a link.
#pragma once

#include "ui/controls/hyper_link.h"
#include "ui/drawing/resource_image.h"

// One horizontal and one vertical placement.
enum class PictureAlignment : uint32_t
{
    Left = 0x00,
    HorizontalCentre = 0x01,
    Right = 0x02,
    Top = 0x00,
    VerticalCentre = 0x10,
    Bottom = 0x20,
    Centre = HorizontalCentre | VerticalCentre,
};
DEFINE_FLAG_OPERATORS(PictureAlignment)

// Where a picture of that size lies in an area, which it may overhang.
RECT AlignPicture(const RECT& area, SIZE size, PictureAlignment alignment);

class CPictureCtrl : public CHyperLink
{
public:
    // Null shows nothing.
    void SetImage(OwnedPage image);
    CImagePage* Image() const { return m_image.get(); }

    void SetAlignment(PictureAlignment alignment);

    // The link starts at the top-left corner, so a picture that is one belongs in a control of its own size.
    bool UpdateLinkRect() override;

protected:
    void Paint(HDC dc) override;

private:
    OwnedPage m_image;
    PictureAlignment m_alignment = PictureAlignment::Centre;
};
