// The "About" tab of the caller's property sheet: the product and its version, two links, and the distributor.
#pragma once

#include "foundation/language/ui_language.h"
#include "foundation/windows/modules.h"
#include "ui/controls/picture_ctrl.h"
#include "ui/window/dialog.h"

// "Version: 4.0 Build 12.1 [special]", without what is zero or empty after the build's first number.
CStrBufW FormatVersionLine(const VersionParts& version, const wchar_t* specialBuild, const CUiLanguage& language);

class CAboutPage : public CPropertyPageImpl
{
public:
    static constexpr wchar_t kTitle[] = L"About";

    explicit CAboutPage(const CUiLanguage& language);

    // Before the property page is created.
    void SetTitle() { CPropertyPageImpl::SetTitle(m_language.Translate(kTitle)); }

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    void OnInitDialog();
    void AttachPictures();
    void AttachLinks();
    void CreateFonts();
    void UpdateTexts();
    void LayOutTitle();
    void LayOutDistributor();
    void Retranslate();
    const wchar_t* TranslateOrKeep(const wchar_t* text) const;

    // Draws the part of the background that lies in `area` at the origin of the device context.
    void PaintBackground(HDC dc, const RECT& area) const;
    MessageResult PaintBehindControl(const Message& message) const;

    const CUiLanguage& m_language;
    CPictureCtrl m_productPicture;
    CPictureCtrl m_logo;
    CHyperLink m_homeLink;
    CHyperLink m_supportLink;
    OwnedPage m_header;
    OwnedPage m_body;
    UniqueFont m_nameFont;
    UniqueFont m_secondLineFont;
    UniqueFont m_boldFont;
};
