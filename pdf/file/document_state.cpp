/*
 * Looks up objects in the section chain, records damage and opens the block file on first demand.
 */
#include "pdf/file/document_state.h"

namespace
{

constexpr wchar_t kBlockFilePrefix[] = L"fsp";

} // namespace

PdfCrossRefEntry* PdfDocumentState::FindEntry(uint32_t number) const
{
    return firstSection ? firstSection->FindEntry(number) : nullptr;
}

ResultCode PdfDocumentState::Damaged(PdfErrorFlags flags, ResultCode result)
{
    errorFlags |= flags;
    // A seek to an invalid position counts as damage, not as a read error.
    if (PdfIsReadError(result) && result != kIoInvalidSeekPosition)
        errorFlags |= PdfErrorFlags::ReadError;
    return result;
}

void PdfDocumentState::SetSections(Owned<PdfCrossRefSection> chain)
{
    // The list was built from the old chain and would be stale under the new one.
    entriesByPosition.Free();
    firstSection = std::move(chain);
}

ResultCode PdfDocumentState::OpenBlockFile()
{
    return blockFile.IsOpen() ? kOk : blockFile.Create(kBlockFilePrefix);
}
