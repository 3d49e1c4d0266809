#include "ui/image_open_dialog/preview_pane.h"

#include "ui/image_open_dialog/preview_rows.h"

namespace
{

constexpr UINT_PTR kLoadTimer = 4096;
constexpr UINT_PTR kRenderTimer = 4097;

// Running through the file list opens no file, and a short stop on one decodes nothing.
constexpr UINT kRestMs = 300;

} // namespace

CPreviewPane::~CPreviewPane()
{
    if (Handle())
        Destroy();
}

bool CPreviewPane::CreateContent()
{
    const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    if (!m_splitter.Create(Handle()) || !m_view.Create(m_splitter) || !m_list.Create(m_splitter))
        return false;
    m_list.SetColumns(m_language);
    m_splitter.SetPanes(m_view, m_list);
    m_splitter.SetPosition(CSplitter::kMiddle);
    SetContent(m_splitter);
    return m_loader.Start(*this);
}

void CPreviewPane::SetLayout(const PaneLayout& layout)
{
    const RECT client = m_splitter.ClientRect();
    m_splitter.SetPosition(layout.splitterPosition == PaneLayout::kUnknown
                               ? std::min(WidthOf(client), HeightOf(client) / 2)
                               : layout.splitterPosition);
    if (layout.firstColumnWidth == PaneLayout::kUnknown)
        m_list.SetDefaultColumnWidths();
    else
        m_list.SetColumnWidths(layout.firstColumnWidth, layout.secondColumnWidth);
}

PaneLayout CPreviewPane::GetLayout() const
{
    return {m_splitter.Position(), m_list.ColumnWidth(ResultListView::kLabelColumn),
            m_list.ColumnWidth(ResultListView::kValueColumn)};
}

void CPreviewPane::SetFile(const wchar_t* path)
{
    AbandonSelection();
    m_list.Clear();
    m_path = CStrBufW(path);
    m_view.SetImage(nullptr);
    m_view.SetFile(m_path.Text());
    SetTimer(Handle(), kLoadTimer, kRestMs, nullptr);
}

void CPreviewPane::AbandonSelection()
{
    KillTimer(Handle(), kLoadTimer);
    KillTimer(Handle(), kRenderTimer);
    ++m_selection;
    m_loadDue = false;
    m_loader.Abort();
}

void CPreviewPane::OnTimer(UINT_PTR timer)
{
    KillTimer(Handle(), timer);
    if (timer == kLoadTimer)
    {
        m_loadDue = true;
        m_loader.RequestLoad();
    }
    else if (timer == kRenderTimer)
        m_loader.RequestRender();
}

bool CPreviewPane::StartJob(PreviewJob& job)
{
    if (!std::exchange(m_loadDue, false))
        return false;
    m_loader.Resume();
    job.selection = m_selection;
    job.path = m_path;
    return AddFileRows(m_list, m_path.Text(), m_language) == PathKind::File;
}

bool CPreviewPane::OnLoaderStep(LoaderStep step, PreviewJob& job)
{
    if (step == LoaderStep::Starting)
        return StartJob(job);
    if (job.selection != m_selection)
        return false;
    if (step == LoaderStep::Opened)
    {
        AddImageRows(m_list, *job.reader, m_language);
        SetTimer(Handle(), kRenderTimer, kRestMs, nullptr);
        return true;
    }
    if (step == LoaderStep::Decoded)
        m_view.SetImage(std::move(job.picture));

    // A damaged file may give a part of its picture, with a warning.
    if (SeverityOf(job.result) != Severity::Success)
        m_list.AddResultRow(job.result);
    return false;
}

MessageResult CPreviewPane::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_TIMER:
        OnTimer(message.wParam);
        return 0;
    case kLoaderStepMessage:
        // The pane is a top-level window, which also gets what other programs broadcast under this number.
        return m_loader.IsJob(message.lParam) &&
               OnLoaderStep(static_cast<LoaderStep>(message.wParam), message.As<PreviewJob>());
    case WM_DESTROY:
        AbandonSelection();
        m_loader.Stop();
        return kNotHandled;
    default:
        if (const MessageResult result = CDockWindow::ProcessWindowMessage(message))
            return result;
        return ReflectNotifications(message);
    }
}
