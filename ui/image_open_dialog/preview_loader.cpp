#include "ui/image_open_dialog/preview_loader.h"

#include "ui/image_open_dialog/preview_picture.h"

#include <iterator>

namespace
{

enum class EventReset : BOOL
{
    Automatic,
    Manual,
};

bool MakeEvent(UniqueHandle& event, EventReset reset)
{
    event.Reset(CreateEventW(nullptr, static_cast<BOOL>(reset), FALSE, nullptr));
    return static_cast<bool>(event);
}

// Posted messages and input stay in the queue.
void WaitDeliveringSentMessages(HANDLE object)
{
    do
    {
        MSG ignored;
        PeekMessageW(&ignored, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    } while (MsgWaitForMultipleObjects(1, &object, FALSE, INFINITE, QS_SENDMESSAGE) == WAIT_OBJECT_0 + 1);
}

} // namespace

bool CPreviewLoader::Start(CWindow pane)
{
    m_pane = pane;
    if (MakeEvent(m_abort, EventReset::Manual) && MakeEvent(m_load, EventReset::Automatic) &&
        MakeEvent(m_render, EventReset::Automatic) && MakeEvent(m_stop, EventReset::Manual))
        m_thread.Reset(CreateThread(nullptr, 0, ThreadMain, this, 0, nullptr));
    return static_cast<bool>(m_thread);
}

void CPreviewLoader::Stop()
{
    if (!m_thread)
        return;
    Abort();
    SetEvent(m_stop.Get());
    WaitDeliveringSentMessages(m_thread.Get());
    m_thread.Reset();
    m_job = {};
}

void CPreviewLoader::Abort() const
{
    ResetEvent(m_load.Get());
    ResetEvent(m_render.Get());
    SetEvent(m_abort.Get());
}

DWORD WINAPI CPreviewLoader::ThreadMain(void* loader)
{
    CatchAll(false, [loader] {
        static_cast<CPreviewLoader*>(loader)->Run();
        return true;
    });
    return 0;
}

void CPreviewLoader::Run()
{
    const HANDLE events[] = {m_load.Get(), m_stop.Get(), m_render.Get()};
    for (;;)
    {
        const DWORD index = WaitForMultipleObjects(std::size(events), events, FALSE, INFINITE) - WAIT_OBJECT_0;
        if (index >= std::size(events) || events[index] == m_stop.Get())
            return;
        if (events[index] == m_load.Get())
            Load();
        else if (m_job.reader)
            Render();
    }
}

void CPreviewLoader::Load()
{
    m_job = {};
    if (!SendStep(LoaderStep::Starting))
        return;
    m_job.result = Open();
    if (!SendStep(Failed(m_job.result) ? LoaderStep::OpenFailed : LoaderStep::Opened))
        m_job = {};
}

ResultCode CPreviewLoader::Open()
{
    RETURN_IF_FAILED(ImgFile_Create(m_job.reader));
    m_job.reader->progressCallback = OnProgress;
    m_job.reader->progressUser = this;
    return ImgFile_OpenPath(*m_job.reader, m_job.path.Text(), OpenFlags::LeaveUndecoded);
}

void CPreviewLoader::Render()
{
    m_job.result = DecodePreviewPage(*m_job.reader, m_job.picture);
    m_job.reader.reset();
    SendStep(Failed(m_job.result) ? LoaderStep::DecodeFailed : LoaderStep::Decoded);
    m_job = {};
}

bool CPreviewLoader::SendStep(LoaderStep step)
{
    return m_pane.Send(kLoaderStepMessage, step, &m_job) != 0;
}

bool CPreviewLoader::OnProgress(ProgressKind kind, uint32_t value, void* loader)
{
    const auto& self = *static_cast<CPreviewLoader*>(loader);
    switch (kind)
    {
    case ProgressKind::Begin:
        self.m_view.BeginProgress(value);
        break;
    case ProgressKind::Step:
        self.m_view.StepProgress(value);
        return WaitForSingleObject(self.m_abort.Get(), 0) != WAIT_OBJECT_0;
    case ProgressKind::End:
        self.m_view.EndProgress();
        break;
    }
    return true;
}
