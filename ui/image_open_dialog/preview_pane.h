// The preview of the image open dialog. For each selected file it shows the icon at once, then the facts of the file
// and of its format, and last the picture; a new selection abandons whatever is under way.
#pragma once

#include "ui/image_open_dialog/dock_window.h"
#include "ui/image_open_dialog/preview_loader.h"
#include "ui/image_open_dialog/result_list_view.h"
#include "ui/window/splitter.h"

class CPreviewPane : public CDockWindow
{
public:
    explicit CPreviewPane(const CUiLanguage* language) : m_language(language) {}
    ~CPreviewPane() override;

    bool CreateContent() override;
    void SetLayout(const PaneLayout& layout) override;
    PaneLayout GetLayout() const override;

    void SetFile(const wchar_t* path);

    const CImagePreviewView& View() const { return m_view; }
    const ResultListView& List() const { return m_list; }

private:
    MessageResult ProcessWindowMessage(const Message& message) override;

    void AbandonSelection();
    void OnTimer(UINT_PTR timer);
    bool OnLoaderStep(LoaderStep step, PreviewJob& job);
    bool StartJob(PreviewJob& job);

    const CUiLanguage* m_language;
    CSplitter m_splitter;
    CImagePreviewView m_view;
    ResultListView m_list;
    CPreviewLoader m_loader{m_view};
    CStrBufW m_path;
    uint32_t m_selection = 0;
    bool m_loadDue = false; // the selection has rested, and no job has taken it yet
};
