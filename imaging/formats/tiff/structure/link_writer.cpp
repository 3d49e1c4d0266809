/*
 * Brings the links stored in a file into line with the directory tree after an edit. It first
 * collects patches for the header, the next-directory fields and the SubIFD entries, keeping the
 * old bytes of each, and writes only once the collection is complete. Directories that are linked
 * to must already have their offset, since an offset of 0 would end the chain.
 */
#include "imaging/formats/tiff/structure/link_writer.h"

#include <cstddef>

namespace
{

// Half of a move loses pages, so all that can fail without a write is done before the first one.
class Patches
{
public:
    explicit Patches(const TiffStorage& file) : m_file(file) {}

    ResultCode Add(uint64_t position, ByteSpan bytes)
    {
        // The position is narrowed before it is checked, but the read below uses the full value
        // and fails beyond the 32-bit file size, so no cut position gets into the list.
        Patch patch{.position = static_cast<uint32_t>(position), .size = bytes.size()};
        // Both buffers hold one tag entry, which is the largest patch; a link takes four bytes of
        // it.
        std::ranges::copy(bytes, patch.after);
        RETURN_IF_FAILED(m_file.ReadBytes(position, {patch.before, patch.size}));
        return TiffOutOfMemoryUnless(m_patches.Append(patch));
    }

    ResultCode AddLink(uint64_t position, uint32_t target) { return Add(position, BytesOf(m_file.Ordered(target))); }

    ResultCode Apply() const
    {
        for (const Patch& patch : m_patches)
        {
            if (const ResultCode result = m_file.WriteBytes(patch.position, {patch.after, patch.size}); Failed(result))
            {
                // The range includes the patch that failed, as part of it may have reached the
                // stream: if the third write fails, the first three are restored. Failures while
                // restoring are dropped in favour of the first result.
                for (const Patch& written : std::span(m_patches.begin(), &patch + 1))
                    static_cast<void>(m_file.WriteBytes(written.position, {written.before, written.size}));
                return result;
            }
        }
        return kOk;
    }

private:
    struct Patch
    {
        uint32_t position;
        size_t size;
        uint8_t before[sizeof(TiffTagEntry)] = {};
        uint8_t after[sizeof(TiffTagEntry)] = {};
    };

    const TiffStorage& m_file;
    CArray<Patch> m_patches;
};

uint32_t OffsetOf(const TiffDirectory* directory)
{
    return directory ? directory->offset : 0;
}

// Only a directory that was read with this entry ever has children. The whole entry is written, since a type that
// held the old offset may be too narrow for the new one.
ResultCode PatchSubIfdLink(TiffDirectory& directory, Patches& patches)
{
    // The index also gives the entry's place in the file, so the entries must still stand in the
    // order in which they were stored.
    const auto index =
        static_cast<uint32_t>(TiffDirectory_FindEntry(directory, TiffTag::SubIfds) - directory.entries.begin());
    TiffTagEntry& entry = directory.entries[index];
    // With a count of 1 and a four-byte type, the offset lies in the entry itself and no separate
    // list of offsets is needed.
    entry = {entry.tag, entry.type == TiffType::Ifd ? TiffType::Ifd : TiffType::Long, 1,
             OffsetOf(directory.firstChild)};
    return patches.Add(directory.EntryPosition(index), BytesOf(TiffTagEntry_ToFileOrder(entry, directory.file)));
}

} // namespace

ResultCode TiffFile_RewriteLinks(TiffStorage& file, TiffTree& tree)
{
    using enum TiffDirectoryFlags;
    Patches patches(file);
    const uint32_t firstIfd = OffsetOf(tree.First());
    // The header in memory takes the new link at once, and a patch is queued only if it differs.
    // The member's offset serves as the file position because the header starts the file.
    if (std::exchange(file.header.firstIfd, firstIfd) != firstIfd)
        RETURN_IF_FAILED(patches.AddLink(offsetof(TiffHeader, firstIfd), firstIfd));
    for (uint32_t i = 0; i < tree.Count(); ++i)
    {
        TiffDirectory& directory = tree.At(i);
        if (directory.Has(NextLinkChanged))
            RETURN_IF_FAILED(patches.AddLink(directory.NextLinkPosition(), OffsetOf(directory.nextSibling)));
        if (directory.Has(SubIfdLinkChanged))
            RETURN_IF_FAILED(PatchSubIfdLink(directory, patches));
        directory.flags &= ~(NextLinkChanged | SubIfdLinkChanged);
    }
    return patches.Apply();
}
