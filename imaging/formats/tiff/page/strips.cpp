/*
 * Builds the table that tells where each strip or tile lies in the file and which part of the
 * picture it fills. TiffDirectory_BuildStrips works out how many the picture needs, ReadPlaces
 * fetches their offsets and byte counts, and TileRect gives each its rectangle, while the progress
 * units are added up along the way.
 */
#include "imaging/formats/tiff/page/strips.h"

namespace
{

// A tile may stick out of the picture, but each of its rows is decoded whole.
constexpr uint32_t kMaxOverhang = UINT16_MAX;

ResultCode ReadField(const TiffTagEntry& entry, const TiffStorage& file, std::span<TiffStripEntry> strips,
                     uint32_t TiffStripEntry::*field)
{
    CArray<uint32_t> values;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(values.Resize(strips.size())));
    RETURN_IF_FAILED(TiffTagEntry_ReadU32(entry, values.Span(), file).result);
    for (size_t i = 0; i < strips.size(); ++i)
        strips[i].*field = values[i];
    return kOk;
}

ResultCode ReadPlaces(const TiffDirectory& directory, uint64_t needed, CArray<TiffStripEntry>& strips)
{
    // Strips win if both kinds are listed. The counts follow the same choice, so the two kinds are
    // never mixed.
    const bool inStrips = TiffDirectory_FindEntry(directory, TiffTag::StripOffsets);
    const TiffTagEntry* offsets =
        TiffDirectory_FindEntry(directory, inStrips ? TiffTag::StripOffsets : TiffTag::TileOffsets);
    const TiffTagEntry* counts =
        TiffDirectory_FindEntry(directory, inStrips ? TiffTag::StripByteCounts : TiffTag::TileByteCounts);
    // Byte counts may be missing only for a single strip, whose size can be taken from the file.
    if (!offsets || (!counts && offsets->count != 1))
        return kTiffDirectoryDamaged;
    // The shortest list decides: 10 offsets, 8 counts and 12 needed give 8 entries.
    const uint64_t count = std::min<uint64_t>({offsets->count, counts ? counts->count : 1, needed});
    if (count == 0)
        return kTiffImageNotFound;
    // Tested before the table is allocated, so an absurd count in a damaged directory does not
    // claim memory.
    if (count > TiffTagEntry_StoredCount(*offsets, directory.file))
        return kTiffPositionOutOfFile;

    RETURN_IF_FAILED(TiffOutOfMemoryUnless(strips.Resize(count)));
    RETURN_IF_FAILED(ReadField(*offsets, directory.file, strips.Span(), &TiffStripEntry::offset));
    if (counts)
        RETURN_IF_FAILED(ReadField(*counts, directory.file, strips.Span(), &TiffStripEntry::byteCount));
    if (offsets->count == 1 && strips[0].byteCount == 0)
        strips[0].byteCount = directory.file.BytesFrom(strips[0].offset);
    return kOk;
}

// The products are formed in 64 bits and clipped before the narrowing. With a width of 100 and
// tiles of 64, column 1 runs from 64 to 100.
Rect TileRect(const TiffImageInfo& info, uint64_t column, uint64_t row)
{
    const auto x = [&](uint64_t i) { return static_cast<int32_t>(std::min<uint64_t>(i * info.tileWidth, info.width)); };
    const auto y = [&](uint64_t i) {
        return static_cast<int32_t>(std::min<uint64_t>(i * info.tileLength, info.length));
    };
    return {x(column), y(row), x(column + 1), y(row + 1)};
}

} // namespace

ResultCode TiffDirectory_BuildStrips(const TiffDirectory& directory, TiffStripTable& strips)
{
    const TiffImageInfo& info = directory.info;
    if (info.tileWidth > info.width + kMaxOverhang)
        return kTiffDirectoryCorrupted;
    const uint64_t across = DivideRoundingUp(info.width, info.tileWidth);
    strips.perPlane = across * DivideRoundingUp(info.length, info.tileLength);
    // On overflow the need counts as unlimited, and the directory's own lists set the bound.
    const uint64_t needed = CheckedProduct<uint64_t>(strips.perPlane, info.Planes()).value_or(UINT64_MAX);
    if (const ResultCode result = ReadPlaces(directory, needed, strips.entries); result != kOk)
    {
        // ReadPlaces can fail after it has resized the table.
        strips.entries.Clear();
        return result;
    }

    int64_t units = kTiffPageUnits;
    for (uint32_t i = 0; i < strips.entries.Count(); ++i)
    {
        // Each plane covers the picture anew. With 6 per plane and 3 across, entry 7 has index 1,
        // which is column 1 of row 0.
        const uint64_t index = i % strips.perPlane;
        strips.entries[i].rect = TileRect(info, index % across, index / across);
        units += int64_t{kTiffRowUnits} * RectHeight(strips.entries[i].rect) + kTiffStripUnits;
    }
    strips.progressTotal = ClampToUInt32(units);
    return kOk;
}

void TiffBeginProgress(ProgressRecord& progress, uint32_t total)
{
    // A total of 5000 gives a step of 5 and so 1000 reports. The added 1 keeps the step above zero
    // for small totals.
    constexpr uint32_t kMaxReports = 1024;
    Progress_Begin(progress, total, total / (kMaxReports + 1) + 1);
}
