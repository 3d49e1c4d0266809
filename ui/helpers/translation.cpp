#include "ui/helpers/translation.h"

#include "foundation/memory/array.h"
#include "foundation/windows/window_translation.h"
#include "ui/helpers/resource_data.h"
#include "ui/window/window.h"

namespace
{

// How a DIALOGEX template starts; the system's headers declare only the older DLGTEMPLATE.
struct ExtendedTemplateHeader
{
    static constexpr WORD kSignature = 0xFFFF;

    WORD version;
    WORD signature;
    DWORD helpId;
    DWORD exStyle;
    DWORD style;
};

// DS_CONTROL keeps the dialog manager from moving the focus into the hidden copy.
CWindow CreateHiddenCopy(int templateId, HWND parent)
{
    ByteBuffer copy;
    if (!copy.Assign(GetResourceData(ThisModule(), templateId, RT_DIALOG)) ||
        copy.Count() < sizeof(ExtendedTemplateHeader))
        return nullptr;

    auto* const plain = reinterpret_cast<DLGTEMPLATE*>(copy.Data());
    auto* const extended = reinterpret_cast<ExtendedTemplateHeader*>(copy.Data());
    const auto hidden = [](DWORD style) { return (style & ~(WS_VISIBLE | WS_POPUP)) | WS_CHILD | DS_CONTROL; };
    if (extended->signature == ExtendedTemplateHeader::kSignature)
        extended->style = hidden(extended->style);
    else
        plain->style = hidden(plain->style);
    return CreateDialogIndirectParamW(ThisModule(), plain, parent, AcceptInitDialogProc, 0);
}

CWindow FindPartner(CWindow source, CWindow firstCandidate)
{
    const CStrBufW className = source.ClassName();
    CWindow candidate = firstCandidate;
    while (candidate && (candidate.Id() != source.Id() || !candidate.IsOfClass(className)))
        candidate = GetWindow(candidate, GW_HWNDNEXT);
    return candidate;
}

} // namespace

void TranslateWindow(const CUiLanguage* language, HWND window)
{
    if (language && language->Manager())
        Lang_TranslateWindow(*language->Manager(), window, true);
}

void FillComboFromTextList(HWND dialog, int comboId, std::span<const wchar_t* const> texts, const CUiLanguage* language)
{
    const CWindow combo = CWindow(dialog).Item(comboId);
    combo.Send(CB_RESETCONTENT);
    for (const wchar_t* text : texts)
        combo.Send(CB_ADDSTRING, 0, Translate(language, text));
}

void ReloadDialogTexts(const CUiLanguage* language, HWND window, int templateId, HWND parent)
{
    if (!IsWindow(window))
        return;
    if (const CWindow english = CreateHiddenCopy(templateId, parent))
    {
        CopyChildWindowTexts(window, english, language);
        english.Destroy();
    }
}

void CopyChildWindowTexts(HWND target, HWND source, const CUiLanguage* language)
{
    if (!IsWindow(target) || !IsWindow(source))
        return;

    HWND unpaired = GetWindow(target, GW_CHILD);
    for (HWND child = GetWindow(source, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    {
        if (const CWindow partner = FindPartner(child, unpaired))
        {
            CopyChildWindowTexts(partner, child, language);
            unpaired = GetWindow(partner, GW_HWNDNEXT);
        }
    }

    const CStrBufW text = CWindow(source).Text();
    if (!text.IsEmpty() && !CWindow(source).IsOfClass(WC_EDITW))
        SetWindowTextW(target, Translate(language, text.Text()));
}

INT_PTR CALLBACK AcceptInitDialogProc(HWND, UINT id, WPARAM, LPARAM)
{
    return id == WM_INITDIALOG;
}
