// One image file directory (IFD), which is one page.
#pragma once

#include "foundation/memory/array.h"
#include "imaging/formats/tiff/structure/image_info.h"
#include "imaging/formats/tiff/structure/output.h"
#include "imaging/formats/tiff/structure/tag_entry.h"
#include "imaging/properties/prop_list.h"

enum class TiffDirectoryFlags : uint32_t
{
    None = 0,
    Parsed = 0x4,

    // What the decoded page still needs.
    SwapRedAndBlue = 0x8,
    Invert = 0x10,

    // The reader stored the rows bottom up, as the orientation asks, and the page needs only what follows that.
    RowsFlipped = 0x20,

    // The link in the file no longer says what the tree says.
    NextLinkChanged = 0x1000,
    SubIfdLinkChanged = 0x2000,
};
DEFINE_FLAG_OPERATORS(TiffDirectoryFlags)

struct TiffDirectory : CMemObject
{
    explicit TiffDirectory(const TiffStorage& storage) : file(storage) {}

    bool Has(TiffDirectoryFlags flag) const { return HasFlag(flags, flag); }

    // Where an entry stands in the file. The link to the next directory follows the last one.
    uint64_t EntryPosition(uint32_t index) const
    {
        return uint64_t{offset} + sizeof(storedEntryCount) + index * sizeof(TiffTagEntry);
    }
    uint64_t NextLinkPosition() const { return EntryPosition(storedEntryCount); }

    // Nothing when the tag is missing.
    std::optional<uint32_t> Scalar(TiffTag tag) const;

    // Reads a tag with one of the TiffTagEntry readers. Answers the count, 0 for a tag that is missing or unreadable.
    template <typename T>
    uint32_t Read(TiffTag tag, TiffValueCount (*read)(const TiffTagEntry&, std::span<T>, const TiffStorage&),
                  std::type_identity_t<std::span<T>> values) const;

    const TiffStorage& file;
    uint32_t offset = 0; // 0 until it is written
    uint16_t storedEntryCount = 0;
    CArray<TiffTagEntry> entries; // in the order of the file
    TiffImageInfo info;
    TiffDirectoryFlags flags = TiffDirectoryFlags::None;

    TiffDirectory* nextSibling = nullptr;
    TiffDirectory* firstChild = nullptr; // the SubIFD
    TiffDirectory* previous = nullptr;   // the parent of a first child
};

// Reads what frames the entries: their count, and the link behind them.
ResultCode TiffDirectory_ReadHeader(TiffDirectory& directory, uint32_t offset, uint32_t& nextIfd);
ResultCode TiffDirectory_LoadEntries(TiffDirectory& directory);

const TiffTagEntry* TiffDirectory_FindEntry(const TiffDirectory& directory, TiffTag tag);

// Replaces the entry, or inserts it where the ascending order of tags puts it.
ResultCode TiffDirectory_SetEntry(TiffDirectory& directory, TiffTag tag, PropInt value, TiffType type,
                                  uint32_t count = 1);

// As the last of its chain.
void TiffDirectory_WriteIfd(TiffDirectory& directory, TiffOutput& output);

template <typename T>
uint32_t TiffDirectory::Read(TiffTag tag, TiffValueCount (*read)(const TiffTagEntry&, std::span<T>, const TiffStorage&),
                             std::type_identity_t<std::span<T>> values) const
{
    const TiffTagEntry* entry = TiffDirectory_FindEntry(*this, tag);
    return entry ? read(*entry, values, file).count : 0;
}
