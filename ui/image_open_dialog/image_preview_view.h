// Shows a picture fitted into its area or, until there is one, a file's shell icon; and a thin bar for the progress.
#pragma once

#include "foundation/windows/handles.h"
#include "imaging/page/image_page.h"
#include "ui/window/window_impl.h"

class CImagePreviewView : public CWindowImpl
{
public:
    bool Create(HWND parent);

    void SetFile(const wchar_t* path);

    // No page brings the icon back.
    void SetImage(OwnedPage page);
    const CImagePage* Image() const { return m_page.get(); }

    // For one thread, which need not be the window's.
    void BeginProgress(uint32_t total);
    void StepProgress(uint32_t value);
    void EndProgress() const { m_progressBar.Show(false); }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;

    RECT ProgressBarRect() const;
    void CreateProgressBar();

    // Of the picture, or else of the icon.
    RECT ShownRect() const;
    void EraseBackground(HDC dc) const;
    void Paint(HDC dc) const;

    OwnedPage m_page;
    UniqueResource<HICON, DestroyIcon> m_icon;
    SIZE m_iconSize = {};
    CWindow m_progressBar;
    int m_progressTotal = 0;
    int m_progressWidth = 0;
    int m_progressPosition = 0; // in pixels
};
