#include "settings_ui/pages/email/recipients.h"

#include "foundation/text/conversion.h"
#include "ui/helpers/texts.h"

namespace
{

constexpr std::string_view kAddressType = "SMTP:";

static_assert(MAPI_CC == MAPI_TO + 1 && MAPI_BCC == MAPI_TO + 2, "the classes are in the order of the texts");

// Empty for an entry that has none. A bracket that is not closed reaches to the end.
std::wstring_view AddressOf(std::wstring_view entry)
{
    if (const size_t open = entry.find(L'<'); open != entry.npos)
    {
        entry.remove_prefix(open + 1);
        return Trimmed(entry.substr(0, entry.find(L'>')));
    }
    return entry.find(L'@') != entry.npos ? entry : std::wstring_view();
}

bool AppendEntry(CStrBufW& text, std::wstring_view entry)
{
    return entry.empty() || (Succeeded(text.Append(text.IsEmpty() ? L"" : L"; ")) && Succeeded(text.Append(entry)));
}

bool AppendRecipient(CStrBufW& text, const MapiRecipDesc& record)
{
    const size_t typeLength = TextView(record.lpszAddress).starts_with(kAddressType) ? kAddressType.size() : 0;
    CStrBufW name;
    CStrBufW address;
    if ((record.lpszName && Failed(StrBufAppendAnsiAsWide(name, record.lpszName))) ||
        (record.lpszAddress && Failed(StrBufAppendAnsiAsWide(address, record.lpszAddress + typeLength))))
        return false;

    if (name.IsEmpty() || StrBufEqualsBufW(name, address, true))
        return AppendEntry(text, address);
    if (address.IsEmpty())
        return AppendEntry(text, name);
    CStrBufW entry;
    return StrBufFormatW(entry, L"%s <%s>", name.Text(), address.Text()) && AppendEntry(text, entry);
}

} // namespace

bool CRecipients::Parse(const RecipientTexts& texts)
{
    for (size_t field = 0; field < texts.size(); ++field)
    {
        for (std::wstring_view rest = texts[field]; !rest.empty();)
        {
            const std::wstring_view entry = rest.substr(0, rest.find_first_of(L";,"));
            if (!AddEntry(field, Trimmed(entry)))
                return false;
            rest.remove_prefix(std::min(entry.size() + 1, rest.size()));
        }
    }
    return true;
}

std::optional<RecipientTexts> CRecipients::TextsOf(std::span<const MapiRecipDesc> records) const
{
    RecipientTexts texts;
    for (size_t field = 0; field < texts.size(); ++field)
    {
        if (!AppendEntry(texts[field], m_bareNames[field]))
            return std::nullopt;
    }
    for (const MapiRecipDesc& record : records)
    {
        const ULONG field = record.ulRecipClass - MAPI_TO;
        if (field < texts.size() && !AppendRecipient(texts[field], record))
            return std::nullopt;
    }
    return texts;
}

bool CRecipients::AddEntry(size_t field, std::wstring_view entry)
{
    const std::wstring_view address = AddressOf(entry);
    if (address.empty())
        return AppendEntry(m_bareNames[field], entry);

    const CStrBufA ansi = WideToAnsiString(address.data(), static_cast<int32_t>(address.size()));
    Address* typed = m_addresses.Append(MakeOwned<Address>());
    return typed && !ansi.IsEmpty() && StrBufFormatA(typed->text, "%s%s", kAddressType.data(), ansi.Text()) &&
           m_records.Append({
               .ulRecipClass = static_cast<ULONG>(MAPI_TO + field),
               .lpszName = typed->text.Data() + kAddressType.size(),
               .lpszAddress = typed->text.Data(),
           });
}
