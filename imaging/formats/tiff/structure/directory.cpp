/*
 * Reads, searches, edits and writes one directory. Reading goes in two steps: the header gives the
 * offset and entry count, from which the entries can then be located and loaded. In memory the
 * entries are in machine order, and they are converted only on the way in or out.
 */
#include "imaging/formats/tiff/structure/directory.h"

// A missing tag gives nothing, but a tag that is present without being a single small value gives
// kTiffNoScalar, so a caller's value_or does not replace it.
std::optional<uint32_t> TiffDirectory::Scalar(TiffTag tag) const
{
    const TiffTagEntry* entry = TiffDirectory_FindEntry(*this, tag);
    return entry ? std::optional(TiffTagEntry_Scalar(*entry)) : std::nullopt;
}

ResultCode TiffDirectory_ReadHeader(TiffDirectory& directory, uint32_t offset, uint32_t& nextIfd)
{
    directory.offset = offset;
    RETURN_IF_FAILED(directory.file.ReadValue(offset, directory.storedEntryCount));
    // The link's position follows from the offset and count set just above: with offset 8 and
    // three 12-byte entries it is 8 + 2 + 36 = 46.
    return directory.file.ReadValue(directory.NextLinkPosition(), nextIfd);
}

ResultCode TiffDirectory_LoadEntries(TiffDirectory& directory)
{
    CArray<TiffTagEntry>& entries = directory.entries;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(entries.Resize(directory.storedEntryCount)));
    const MutableByteSpan bytes(reinterpret_cast<uint8_t*>(entries.Data()), entries.Span().size_bytes());
    // The raw entries land directly in the array and are converted in place afterwards.
    RETURN_IF_FAILED(directory.file.ReadBytes(directory.EntryPosition(0), bytes));
    for (TiffTagEntry& entry : entries)
        entry = TiffTagEntry_FromFileOrder(entry, directory.file);
    return kOk;
}

const TiffTagEntry* TiffDirectory_FindEntry(const TiffDirectory& directory, TiffTag tag)
{
    const TiffTagEntry* found = std::ranges::find(directory.entries, tag, &TiffTagEntry::tag);
    return found == directory.entries.end() ? nullptr : found;
}

ResultCode TiffDirectory_SetEntry(TiffDirectory& directory, TiffTag tag, PropInt value, TiffType type, uint32_t count)
{
    CArray<TiffTagEntry>& entries = directory.entries;
    const TiffTagEntry entry{tag, type, count, value.value};
    // The binary search relies on entries that ascend by tag.
    TiffTagEntry* place = std::ranges::lower_bound(entries, tag, {}, &TiffTagEntry::tag);
    if (place == entries.end() || place->tag != tag)
        return TiffOutOfMemoryUnless(entries.InsertAt(static_cast<uint32_t>(place - entries.begin()), entry));
    *place = entry;
    return kOk;
}

void TiffDirectory_WriteIfd(TiffDirectory& directory, TiffOutput& output)
{
    directory.offset = output.Offset();
    directory.storedEntryCount = static_cast<uint16_t>(directory.entries.Count());
    output.WriteU16(directory.storedEntryCount);
    for (const TiffTagEntry& entry : directory.entries)
        output.Bytes(BytesOf(TiffTagEntry_ToFileOrder(entry, directory.file)));
    // Zero ends the chain. Recording the offset and count above lets TiffFile_RewriteLinks find
    // this field later.
    output.WriteU32(0);
}
