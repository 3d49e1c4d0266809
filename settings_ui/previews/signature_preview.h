// Shows, on a static control, how the visible signature will look; without a certificate, only a warning sign.
#pragma once

#include "foundation/windows/gdi.h"
#include "imaging/page/image_page.h"
#include "settings_ui/previews/signature_appearance.h"
#include "ui/window/window_impl.h"

class CSignaturePreview : public CWindowImpl
{
public:
    CSignaturePreview();

    // Changes made through these three show with the next Update. A file that cannot be read leaves no picture.
    SignatureAppearance& Appearance() { return m_appearance; }
    void SetImageFile(const wchar_t* path);
    void SetDateNow() { m_appearance.date = CurrentSignatureDate(); }

    // Only the proportions matter. Updates.
    void SetBoxSize(SIZE size);

    // Lays the box out, fits the fonts to it and repaints.
    void Update();

private:
    static constexpr SIZE kFirstBoxSize = {254, 254};

    MessageResult ProcessWindowMessage(const Message& message) override;

    RECT InnerRect() const;
    void Paint(HDC dc) const;
    void PaintGraphic(HDC dc, const RECT& place) const;

    SignatureAppearance m_appearance;
    SIZE m_boxSize = kFirstBoxSize;
    OwnedPage m_picture;
    OwnedPage m_warning;

    RECT m_box = {};
    SignatureLayout m_layout;
    CStrBufW m_text;
    UniqueFont m_nameFont;
    UniqueFont m_textFont;
};
