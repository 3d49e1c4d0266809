// Two panes, one above the other, with a bar between them that the user drags. The panes keep their proportion when
// the splitter is resized, and their notifications go on to its parent.
#pragma once

#include "ui/window/window_impl.h"

class CSplitter : public CWindowImpl
{
public:
    static constexpr int kMiddle = -1;

    bool Create(HWND parent, const RECT& rect = {});

    // Both are children of the splitter.
    void SetPanes(HWND top, HWND bottom);

    // The height of the top pane. One that is set while the splitter has no height waits for the first height.
    int Position() const { return m_waitingPosition.value_or(m_position); }
    void SetPosition(int position = kMiddle);

protected:
    MessageResult ProcessWindowMessage(const Message& message) override;

private:
    int Range() const;
    RECT BarRect() const;
    void OnSize();
    void PlacePanes() const;
    void Paint(HDC dc) const;
    MessageResult OnMouse(const Message& message);

    CWindow m_top;
    CWindow m_bottom;
    int m_position = 0;
    std::optional<int> m_waitingPosition;
    double m_proportion = 0.5;
    int m_grabOffset = 0;
};
