// The colour button as the settings use it: translated, and with a real colour, at first black, for the automatic one.
#pragma once

#include "ui/controls/color_picker_button.h"
#include "ui/helpers/translation.h"

class CColorButton : public CColorPickerButton
{
public:
    static constexpr COLORREF kBlack = RGB(0, 0, 0);
    static constexpr COLORREF kRgbBits = RGB(255, 255, 255);

    void Attach(CWindow button, const CUiLanguage* language)
    {
        SubclassWindow(button);
        SetDefaultColor(kBlack);
        TranslateTexts(language);
    }

    void TranslateTexts(const CUiLanguage* language)
    {
        SetAutomaticText(Translate(language, L"Automatic"));
        SetMoreColorsText(Translate(language, L"More Colors..."));
    }

    // What is stored and drawn.
    COLORREF Rgb() const { return GetColor() > kRgbBits ? GetDefaultColor() : GetColor(); }
};
