// The thread that opens and decodes files for the preview. It works on one job, which it lends to the pane at each step
// with a sent message; the two threads share nothing else but events.
#pragma once

#include "foundation/windows/handles.h"
#include "imaging/registry/image_file.h"
#include "ui/image_open_dialog/image_preview_view.h"

// wParam is a LoaderStep and lParam the PreviewJob. An answer of 0 ends the job.
inline constexpr UINT kLoaderStepMessage = WM_APP + 13;

enum class LoaderStep
{
    Starting = 1, // the pane fills in the selection and the path
    Opened = 2,
    DecodeFailed = 3,
    Decoded = 4,
    OpenFailed = 5,
};

struct PreviewJob
{
    uint32_t selection = 0; // tells the pane whether the user has moved on since
    CStrBufW path;
    OwnedImageFile reader;
    OwnedPage picture;
    ResultCode result = kOk;
};

class CPreviewLoader
{
public:
    // The view's progress bar is driven from the loader's thread.
    explicit CPreviewLoader(CImagePreviewView& view) : m_view(view) {}
    ~CPreviewLoader() { Stop(); }

    bool Start(CWindow pane);

    // Returns once the thread has ended. Meanwhile the messages that it sends are delivered.
    void Stop();

    void RequestLoad() const { SetEvent(m_load.Get()); }
    void RequestRender() const { SetEvent(m_render.Get()); }

    // Takes back the requests that wait, and makes decoding fail at its next report until Resume.
    void Abort() const;
    void Resume() const { ResetEvent(m_abort.Get()); }

    bool IsJob(LPARAM parameter) const { return parameter == reinterpret_cast<LPARAM>(&m_job); }

private:
    static DWORD WINAPI ThreadMain(void* loader);
    static bool OnProgress(ProgressKind kind, uint32_t value, void* loader);

    void Run();
    void Load();
    void Render();
    ResultCode Open();
    bool SendStep(LoaderStep step);

    CImagePreviewView& m_view;
    CWindow m_pane;
    PreviewJob m_job;
    UniqueHandle m_abort;
    UniqueHandle m_load;
    UniqueHandle m_render;
    UniqueHandle m_stop;
    UniqueHandle m_thread;
};
