// The recipients of a message as the user types them, and as Simple MAPI takes and returns them.
#pragma once

#include "foundation/memory/owned_array.h"
#include "foundation/text/str_buf.h"
#include "foundation/windows/win32.h"

#include <array>
#include <mapi.h>
#include <optional>

// To, Cc and Bcc. Each is a list of addresses or of "Name <address>", separated by semicolons or commas.
using RecipientTexts = std::array<CStrBufW, 3>;

class CRecipients
{
public:
    // False when memory runs out.
    [[nodiscard]] bool Parse(const RecipientTexts& texts);

    // One for each address.
    std::span<MapiRecipDesc> Records() { return m_records.Span(); }

    // The entries of the parsed texts that had no address, and then these records. None when memory runs out.
    std::optional<RecipientTexts> TextsOf(std::span<const MapiRecipDesc> records) const;

private:
    struct Address : CMemObject
    {
        CStrBufA text; // with its type in front
    };

    bool AddEntry(size_t field, std::wstring_view entry);

    COwnedArray<Address> m_addresses;
    CArray<MapiRecipDesc> m_records; // they point into m_addresses
    RecipientTexts m_bareNames;
};
