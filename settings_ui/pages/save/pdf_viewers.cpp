/*
 * Gathers viewers from the current user's registry keys. The product's own viewer is looked up
 * first, then the versions of each entry in kAdobeProducts. The lookups report failure as an empty
 * path, and AddViewer drops those, so no caller has to test for it.
 */
#include "settings_ui/pages/save/pdf_viewers.h"

#include "driver/registry/reg_key.h"
#include "foundation/windows/registry.h"

namespace
{

struct AdobeProduct
{
    const wchar_t* name;
    const wchar_t* executable;
};

constexpr AdobeProduct kAdobeProducts[] = {{L"Acrobat Reader", L"AcroRd32.exe"}, {L"Adobe Acrobat", L"Acrobat.exe"}};

CStrBufW PathInFolder(const CStrBufW& folder, const wchar_t* file)
{
    if (folder.IsEmpty())
        return {};
    // A folder stored with or without its final backslash gives the same path.
    return FormatText(folder.View().ends_with(L'\\') ? L"%s%s" : L"%s\\%s", folder.Text(), file);
}

// A path that no program could be started from is left out.
void AddViewer(PdfViewerList& viewers, CStrBufW name, CStrBufW path)
{
    // MAX_PATH counts the terminating null, so 259 characters are the longest path accepted.
    if (path.IsEmpty() || path.Length() >= MAX_PATH)
        return;
    if (PdfViewer* viewer = viewers.Append(MakeOwned<PdfViewer>()))
    {
        viewer->name = std::move(name);
        viewer->path = std::move(path);
    }
}

CStrBufW FindOwnViewer()
{
    // A registered module path wins. The install folder is only the fallback.
    CStrBufW path = ReadRegStringValue(HKEY_CURRENT_USER, L"Software\\Brimvale Software\\RADIrevav\\General",
                                       L"ApplicationModulePath");
    if (!path.IsEmpty())
        return path;
    return PathInFolder(
        ReadRegStringValue(HKEY_CURRENT_USER, L"SOFTWARE\\Brimvale Software\\RADIrevav", L"InstallPath"),
        L"PDFQLview.exe");
}

// With the name spelt as on the disk; empty when there is no such file.
CStrBufW FindFileInFolder(const CStrBufW& folder, const wchar_t* file)
{
    WIN32_FIND_DATAW found;
    const UniqueFind search(NullIfInvalid(FindFirstFileW(PathInFolder(folder, file).Text(), &found)));
    return search ? PathInFolder(folder, found.cFileName) : CStrBufW();
}

void AddVersionsOf(PdfViewerList& viewers, const AdobeProduct& product)
{
    CRegKeyEx key;
    if (key.Open(HKEY_CURRENT_USER, FormatText(L"Software\\Adobe\\%s", product.name).Text(), KEY_READ) != ERROR_SUCCESS)
        return;
    RegKeyName version;
    // The subkeys are only read, so the index can simply rise until there is no further name.
    for (DWORD index = 0; GetSubkeyName(key.Get(), index, version); ++index)
    {
        // A subkey named 11.0 leads to 11.0\InstallPath, where the null name asks for the key's
        // default value.
        const CStrBufW folder = ReadRegStringValue(key.Get(), FormatText(L"%s\\InstallPath", version).Text(), nullptr);
        AddViewer(viewers, FormatText(L"%s %s", product.name, version), FindFileInFolder(folder, product.executable));
    }
}

} // namespace

PdfViewerList FindPdfViewers()
{
    PdfViewerList viewers;
    AddViewer(viewers, L"PDF-Quillet Viewer", FindOwnViewer());
    for (const AdobeProduct& product : kAdobeProducts)
        AddVersionsOf(viewers, product);
    return viewers;
}
