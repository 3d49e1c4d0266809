#include "ui/image_open_dialog/file_dialog_base.h"

#include <shlwapi.h>

namespace
{

constexpr DWORD kFileBufferSize = 32768;
constexpr DWORD kStandingFlags = OFN_ENABLESIZING | OFN_LONGNAMES | OFN_FILEMUSTEXIST;

static_assert(sizeof(void*) != 4 || sizeof(OPENFILENAMEW) == 88, "the shorter form gets no places bar");

// A file that is gone still tells where to look.
std::wstring_view FolderNamedBy(const wchar_t* path)
{
    return path && PathIsDirectoryW(path) ? TextView(path) : FolderPartOf(TextView(path));
}

} // namespace

std::optional<CStrBufW> QueryFileDialogText(CWindow fileDialog, UINT query)
{
    CStrBufW text;
    for (int32_t room = MAX_PATH; Succeeded(text.Reserve(room));)
    {
        const auto needed = static_cast<int32_t>(fileDialog.Send(query, room, text.Data()));
        if (needed <= 0)
            break;
        if (needed <= room)
        {
            text.SetLength();
            return text;
        }
        room = needed;
    }
    return std::nullopt;
}

ResultCode CFileDialogBase::Init(const wchar_t* initialPath, DWORD flags, FilterOptions options, HWND owner)
{
    m_owner = owner;
    m_flags = flags | kStandingFlags;
    const bool ready = Succeeded(m_initialFolder.Assign(FolderNamedBy(initialPath))) && BuildFilter(options) &&
                       m_fileBuffer.Resize(kFileBufferSize);
    return ready ? kOk : kImgOutOfMemory;
}

// Options that leave no format give a dialog without a filter.
bool CFileDialogBase::BuildFilter(FilterOptions options)
{
    const ResultCode needed = ImgLib_BuildFilterString(ImgLib(), nullptr, 0, options, m_language);
    return Failed(needed) ||
           (m_filter.Resize(ToUInt32(needed)) &&
            Succeeded(ImgLib_BuildFilterString(ImgLib(), m_filter.Data(), m_filter.Count(), options, m_language)));
}

ResultCode CFileDialogBase::DoModal(HWND parent)
{
    std::ranges::fill(m_fileBuffer, L'\0');
    OPENFILENAMEW request = {};
    request.lStructSize = sizeof request;
    request.hwndOwner = m_owner ? m_owner : parent ? parent : GetActiveWindow();
    request.hInstance = ThisModule();
    request.lpstrFilter = m_filter.Data();
    request.lpstrFile = m_fileBuffer.Data();
    request.nMaxFile = kFileBufferSize - 1; // so that a second terminator always follows
    request.lpstrInitialDir = m_initialFolder.IsEmpty() ? nullptr : m_initialFolder.Text();
    request.Flags = m_flags;
    InstallHook(request);

    const bool accepted = GetOpenFileNameW(&request);
    m_chosen = {};
    if (!accepted)
        return kImgAborted;
    std::optional<ChosenFiles> chosen = ParseFileBuffer(m_fileBuffer.Data(), m_flags & OFN_ALLOWMULTISELECT);
    if (!chosen)
        return kImgOutOfMemory;
    m_chosen = std::move(*chosen);
    return kOk;
}

void CFileDialogBase::TakeSelection()
{
    m_chosen.folder = QueryFileDialogText(Parent(), CDM_GETFOLDERPATH).value_or(CStrBufW());
    m_chosen.files = QueryFileDialogText(Parent(), CDM_GETSPEC).value_or(CStrBufW());
    EnsureTrailingSeparator(m_chosen.folder);
}

MessageResult CFileDialogBase::OnNotify(UINT code)
{
    switch (code)
    {
    case CDN_FILEOK:
        return OnFileOK();
    case CDN_FOLDERCHANGE:
        return OnFolderChange();
    case CDN_HELP:
        return OnHelp();
    case CDN_INITDONE:
        return OnInitDone();
    case CDN_SELCHANGE:
        return OnSelChange();
    case CDN_SHAREVIOLATION:
        return OnShareViolation();
    case CDN_TYPECHANGE:
        return OnTypeChange();
    default:
        return kNotHandled;
    }
}

MessageResult CFileDialogBase::ProcessWindowMessage(const Message& message)
{
    switch (message.id)
    {
    case WM_INITDIALOG:
        return OnInitDialog();
    case WM_DESTROY:
        return OnDestroy();
    case WM_NOTIFY:
        return OnNotify(message.As<NMHDR>().code);
    default:
        return kNotHandled;
    }
}
