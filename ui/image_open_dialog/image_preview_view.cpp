#include "ui/image_open_dialog/image_preview_view.h"

#include "imaging/gdi/page_drawing.h"
#include "ui/drawing/resource_image.h"
#include "ui/image_open_dialog/preview_picture.h"
#include "ui/window/paint.h"

#include <shellapi.h>

namespace
{

constexpr WindowClass kViewClass = {.name = L"IQL_IMG_PREVIEW"};
constexpr int kProgressBarHeight = 10;
constexpr Colour kLargestColour = RGB(255, 255, 255);

SIZE IconSize(HICON icon)
{
    ICONINFO info = {};
    if (!icon || !GetIconInfo(icon, &info))
        return {};
    const UniqueBitmap colours(info.hbmColor);
    const UniqueBitmap mask(info.hbmMask);
    BITMAP bitmap = {};
    GetObjectW(colours ? colours.Get() : mask.Get(), sizeof bitmap, &bitmap);

    // A monochrome icon keeps its picture in the lower half of its mask.
    return {bitmap.bmWidth, colours ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

} // namespace

bool CImagePreviewView::Create(HWND parent)
{
    return CWindowImpl::Create(kViewClass, {.parent = parent, .exStyle = WS_EX_STATICEDGE});
}

void CImagePreviewView::SetFile(const wchar_t* path)
{
    SHFILEINFOW info = {};
    const bool found = SHGetFileInfoW(path, 0, &info, sizeof info, SHGFI_ICON | SHGFI_SHELLICONSIZE) != 0;
    m_icon.Reset(found ? info.hIcon : nullptr);
    m_iconSize = IconSize(m_icon.Get());
    Invalidate();
}

void CImagePreviewView::SetImage(OwnedPage page)
{
    m_page = std::move(page);
    if (m_page && m_page->info.background > kLargestColour)
        m_page->info.background = GetSysColor(COLOR_WINDOW);
    Invalidate();
}

void CImagePreviewView::BeginProgress(uint32_t total)
{
    m_progressTotal = static_cast<int>(total);
    m_progressWidth = WidthOf(m_progressBar.ClientRect());
    m_progressPosition = 0;
    m_progressBar.Send(PBM_SETRANGE32, 0, m_progressWidth);
    m_progressBar.Send(PBM_SETPOS, 0);
    m_progressBar.Show();
}

void CImagePreviewView::StepProgress(uint32_t value)
{
    const int position = MulDiv(static_cast<int>(value), m_progressWidth, m_progressTotal);
    if (std::exchange(m_progressPosition, position) != position)
        m_progressBar.Send(PBM_SETPOS, position);
}

RECT CImagePreviewView::ProgressBarRect() const
{
    const RECT client = ClientRect();
    return {client.left, client.bottom - kProgressBarHeight, client.right, client.bottom};
}

void CImagePreviewView::CreateProgressBar()
{
    m_progressBar =
        CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_CHILD, 0, 0, 0, 0, Handle(), nullptr, ThisModule(), nullptr);
    m_progressBar.Move(ProgressBarRect());
}

RECT CImagePreviewView::ShownRect() const
{
    return m_page ? PlacePicture(PictureSize(*m_page), ClientRect()) : CentredIn(ClientRect(), m_iconSize);
}

// A vector picture need not cover its rectangle.
void CImagePreviewView::EraseBackground(HDC dc) const
{
    const ScopedDcState state(dc);
    const RECT shown = ShownRect();
    if (!m_page || m_page->info.format != PixelFormat::Vector)
        ExcludeClipRect(dc, shown.left, shown.top, shown.right, shown.bottom);
    GdiFillSolidRectR2(dc, ClientRect(), GetSysColor(COLOR_WINDOW));
}

void CImagePreviewView::Paint(HDC dc) const
{
    const RECT shown = ShownRect();
    if (m_page)
    {
        const SIZE size = PictureSize(*m_page);
        const RECT whole = RectAt(0, 0, size.cx, size.cy);
        if (Failed(Page_DrawToDCInner(*m_page, dc, &shown, &whole, DrawFlags::FillBackground, ResizeFilter::Box)))
            GdiFillSolidRectR2(dc, shown, GetSysColor(COLOR_WINDOW));
    }
    else if (m_icon)
    {
        GdiFillSolidRectR2(dc, ClientRect(), GetSysColor(COLOR_WINDOW));
        DrawIconEx(dc, shown.left, shown.top, m_icon.Get(), m_iconSize.cx, m_iconSize.cy, 0, nullptr, DI_NORMAL);
    }
}

MessageResult CImagePreviewView::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_CREATE:
        CreateProgressBar();
        return 0;
    case WM_SIZE:
        m_progressBar.Move(ProgressBarRect());
        return kNotHandled;
    case WM_ERASEBKGND:
        EraseBackground(message.Dc());
        return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
        Paint(PaintDc(message).Get());
        return 0;
    default:
        return kNotHandled;
    }
}
