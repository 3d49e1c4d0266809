/*
 * Judges how likely a stream is to hold a TIFF or DNG picture by reading only the header, the
 * frame of the first directory and, for DNG, its tags. Both entry points share one check, which
 * turns header validity and directory readability into a verdict. The entries are not loaded into
 * memory.
 */
#include "imaging/formats/tiff/probe.h"

#include "imaging/formats/tiff/structure/directory.h"

namespace
{

// Needs the directory's offset and stored count, so TiffDirectory_ReadHeader must have succeeded
// first. A failed read ends the search as not found.
bool HasDngVersion(TiffDirectory& directory)
{
    for (uint32_t i = 0; i < directory.storedEntryCount; ++i)
    {
        uint16_t tag = 0;
        if (Failed(directory.file.ReadValue(directory.EntryPosition(i), tag)))
            break;
        if (TiffTag{tag} == TiffTag::DngVersion)
            return true;
    }
    return false;
}

ProbeVerdict TiffProbeStream(CStream& stream, bool* isDng)
{
    TiffStorage file{.stream = &stream};
    if (Failed(TiffFile_ReadHeader(file)) || file.header.firstIfd > file.Size())
        return ProbeVerdict::NoMatch;
    const bool valid = file.header.IsValid();
    if (file.header.firstIfd == 0)
        return valid ? ProbeVerdict::Match : ProbeVerdict::Possible;

    TiffDirectory first(file);
    uint32_t nextIfd = 0;
    const bool complete = Succeeded(TiffDirectory_ReadHeader(first, file.header.firstIfd, nextIfd));
    if (!valid)
        return complete ? ProbeVerdict::Possible : ProbeVerdict::NoMatch;
    if (!complete)
        return ProbeVerdict::Possible;
    // Reached only with a valid header and a complete first directory; on the earlier returns the
    // caller's flag keeps its value.
    if (isDng)
        *isDng = HasDngVersion(first);
    return nextIfd <= file.Size() ? ProbeVerdict::Match : ProbeVerdict::WeakMatch;
}

} // namespace

ProbeVerdict Tiff_Probe(CStream& stream)
{
    return TiffProbeStream(stream, nullptr);
}

ProbeVerdict Dng_Probe(CStream& stream)
{
    bool isDng = false;
    const ProbeVerdict verdict = TiffProbeStream(stream, &isDng);
    return isDng ? verdict : std::max(verdict, ProbeVerdict::Possible);
}
