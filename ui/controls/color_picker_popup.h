// The menu-like window in which a colour is picked: the palette, with an automatic box above it and a box for the
// system's colour dialog below it. Its owner gets kColorChanged while the user moves, then kColorChosen or
// kColorCancelled.
#pragma once

#include "ui/controls/color_popup_painter.h"
#include "ui/window/window_impl.h"

struct ColorPopupParams
{
    POINT corner = {}; // top-left, on the screen
    COLORREF colour = kAutomaticColor;
    HWND owner = nullptr;
    const wchar_t* automaticText = nullptr;   // no text, no box
    const wchar_t* moreColorsText = nullptr;  // likewise
    const wchar_t* customColorsKey = nullptr; // below HKEY_CURRENT_USER; without it custom colours are not kept
};

class CColorPickerPopup : public CWindowImpl
{
public:
    // Returns at once; the popup ends and deletes itself. False when it could not be made.
    static bool Open(const ColorPopupParams& params);

    // Returns when the popup has ended, with no colour when it was cancelled.
    static std::optional<COLORREF> RunModal(const ColorPopupParams& params);

    explicit CColorPickerPopup(const ColorPopupParams& params);

private:
    enum class Stage
    {
        Opening,
        Open,
        Ending,
        Ended,
    };

    MessageResult ProcessWindowMessage(const Message& message) override;
    void OnFinalMessage() override;

    bool ShowAt(POINT corner);
    void CreateToolTips();
    void RunMessageLoop();
    void RelayToToolTips(const Message& message) const;
    MessageResult OnMouse(const Message& message);
    MessageResult OnKey(UINT key);
    void SetHot(ColorBox box);
    void End(UINT outcome);
    void Close() const;

    ColorPopupPainter m_painter;
    CWindow m_owner;
    CWindow m_toolTips;
    CWindow m_previousFocus;
    CStrBufW m_customColoursKey;
    COLORREF m_initialColour;
    COLORREF m_colour;
    ColorBox m_hot = ColorBox::None;
    Stage m_stage = Stage::Opening;
    bool m_deletesItself = false;
    bool m_cancelled = true;
    bool m_sawButtonDown = false;
};
