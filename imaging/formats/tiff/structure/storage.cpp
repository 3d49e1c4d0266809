/*
 * Moves bytes between the stream and memory, with reads confined to the part of the file that
 * 32-bit offsets reach. The header is kept in machine order and reordered only when it is read or
 * written, and its byte order mark decides how other numbers are converted.
 */
#include "imaging/formats/tiff/structure/storage.h"

namespace
{

TiffHeader Reordered(const TiffStorage& file)
{
    // The mark itself needs no swap, as its two bytes are equal. Applying this twice gives the
    // original header, so it serves both directions.
    return {file.header.byteOrder, file.Ordered(file.header.magic), file.Ordered(file.header.firstIfd)};
}

} // namespace

ResultCode TiffStorage::ReadBytes(uint64_t offset, MutableByteSpan bytes) const
{
    if (bytes.empty())
        return kOk;
    if (bytes.size() > BytesFrom(offset))
        return kTiffPositionOutOfFile;
    const auto count = static_cast<uint32_t>(bytes.size());
    return stream->ReadAt(bytes.data(), count, SeekOrigin::Begin, static_cast<int64_t>(offset)).Code();
}

std::optional<ByteSpan> TiffStorage::InPlace(uint64_t offset, uint32_t length) const
{
    std::optional<ByteSpan> held = stream->ContiguousBytes();
    if (!held)
        return std::nullopt;
    // A strip that the file cuts short is read as before, which tells it.
    held = held->first(std::min<size_t>(held->size(), Size()));
    // Testing the offset first keeps the subtraction from wrapping. Of 100 bytes, offset 90 allows
    // a length of 10 but not 11.
    if (offset > held->size() || held->size() - offset < length)
        return std::nullopt;
    return held->subspan(static_cast<size_t>(offset), length);
}

ResultCode TiffStorage::WriteBytes(uint32_t offset, ByteSpan bytes) const
{
    RETURN_IF_FAILED(stream->SeekTo(offset));
    return stream->WriteBytes(bytes).Code();
}

ResultCode TiffFile_ReadHeader(TiffStorage& file)
{
    RETURN_IF_FAILED(file.stream->ReadAt(&file.header, sizeof(TiffHeader), SeekOrigin::Begin, 0));
    file.header = Reordered(file);
    return kOk;
}

ResultCode TiffFile_WriteHeader(const TiffStorage& file)
{
    return file.WriteBytes(0, BytesOf(Reordered(file)));
}
