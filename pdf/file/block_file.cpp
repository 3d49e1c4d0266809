/*
 * Keeps chains of blocks in a temporary file that is mapped one view at a time. Create opens the
 * file and adds a first view, Walk follows the links for Read and Advance, and FreeChain marks
 * blocks as free. They share the current view, which MapView replaces, so a pointer into View()
 * goes stale once a position in another view is used.
 */
#include "pdf/file/block_file.h"

#include "foundation/checked.h"
#include "foundation/system/fault_guard.h"
#include "foundation/system/system_info.h"

#include <algorithm>

namespace
{

constexpr uint32_t kWordSize = sizeof(int64_t);
constexpr uint32_t kBlocksPerGranule = 256;
constexpr uint32_t kFewestGranulesPerView = 4;
constexpr int64_t kViewSignature = 8;
constexpr std::wstring_view kPrefixFiller = L"tio";

} // namespace

PdfBlockLayout PdfBlockLayout::ForGranularity(uint32_t granularity)
{
    PdfBlockLayout layout;
    // A granularity of 65536 gives blocks of 256 bytes and views of 262144, so 1024 blocks. Their
    // 1024 words fill the first 32 blocks and leave 992 for data. The header's six words take the
    // place of links for the first six blocks, which belong to the table and need none. Below
    // 2048, wordsPerBlock would be zero.
    layout.blockSize = granularity / kBlocksPerGranule;
    const uint32_t wordsPerBlock = layout.blockSize / kWordSize;
    const uint32_t fewestWords = RoundUp<uint32_t>(kHeaderWords + 1, wordsPerBlock);
    const uint32_t smallestView = (fewestWords - kHeaderWords) * layout.blockSize + fewestWords * kWordSize;
    layout.viewSize = std::max(kFewestGranulesPerView * granularity, RoundUp(smallestView, granularity));
    const uint32_t blocks = layout.viewSize / layout.blockSize;
    const uint32_t tableBlocks = DivideRoundingUp(blocks, wordsPerBlock);
    layout.tableBytes = tableBlocks * layout.blockSize;
    layout.dataBlocks = blocks - tableBlocks;
    return layout;
}

ResultCode PdfBlockFile::Create(const wchar_t* prefix, const wchar_t* folder)
{
    Close();
    m_layout = PdfBlockLayout::ForGranularity(AllocationGranularity());
    ResultCode result = OpenTempFile(prefix, folder);
    if (Succeeded(result))
        result = Grow();
    if (Failed(result))
        Close();
    return result;
}

ResultCode PdfBlockFile::OpenTempFile(const wchar_t* prefix, const wchar_t* folder)
{
    CStrBufW systemFolder;
    if (!folder)
        RETURN_IF_FAILED(GetTempFolder(systemFolder));
    const CStrBufW fullPrefix = StrBufConcatW(TextView(prefix), kPrefixFiller);
    RETURN_IF_FAILED(PdfAllocated(!fullPrefix.IsEmpty()));
    CStrBufW path;
    RETURN_IF_FAILED(CreateUniqueFile(folder ? folder : systemFolder.Text(), fullPrefix.Text(), path));
    const ResultCode result = m_file.Open(path.Text(), FileDisposition::CreateAlways, true, FileShare::Read,
                                          FileAttributes::Temporary | FileAttributes::DeleteOnClose);
    // DeleteOnClose works through an open handle, so when the open fails the path has to be
    // removed here.
    if (Failed(result))
        RemoveFile(path.Text());
    return result;
}

void PdfBlockFile::Close()
{
    m_view.Unmap();
    m_mapping.Close();
    m_file.Close();
    m_mappedSize = 0;
}

// The file grows with zeros, which is what the links of free blocks are.
ResultCode PdfBlockFile::Grow()
{
    if (!IsOpen())
        return kPdfInternalError;
    const int64_t start = m_mappedSize;
    m_view.Unmap();
    m_mapping.Close();
    RETURN_IF_FAILED(m_mapping.Create(m_file, start + m_layout.viewSize, true));
    // MapView refuses positions from m_mappedSize on, so the size must grow before the new view is
    // mapped.
    m_mappedSize += m_layout.viewSize;
    RETURN_IF_FAILED(MapView(start));

    // Must follow the order of HeaderWord. The lowest free position counts from the file's start,
    // not the view's: in a second view of 262144 bytes with a table of 8192 it is 270336. The last
    // two words agree because all data blocks start free.
    const int64_t header[PdfBlockLayout::kHeaderWords] = {
        kViewSignature,      m_layout.blockSize,  m_layout.tableBytes, start + m_layout.tableBytes,
        m_layout.dataBlocks, m_layout.dataBlocks,
    };
    return GuardedCopy(m_view.Data(), header, sizeof(header)) ? kOk : kIoWriteFault;
}

ResultCode PdfBlockFile::MapView(int64_t position)
{
    if (position < 0 || position >= m_mappedSize)
        return kPdfInternalError;
    const int64_t start = position - position % m_layout.viewSize;
    if (m_view.Size() != 0 && m_view.Offset() == start)
        return kOk;
    m_view.Unmap();
    return m_view.Map(m_mapping, start, m_layout.viewSize);
}

uint32_t PdfBlockFile::LinkIndex(int64_t position) const
{
    // With blocks of 256 bytes, position 270336 lies 8192 bytes into its view, so its link is word
    // 32.
    return static_cast<uint32_t>(position % m_layout.viewSize) / m_layout.blockSize;
}

ResultCode PdfBlockFile::ReadWord(uint32_t index, int64_t& value) const
{
    // Works on the current view, so the caller maps the right one first. An I/O error in mapped
    // memory appears as a fault on access, hence the guarded copy.
    return GuardedCopy(&value, m_view.Data() + index * kWordSize, kWordSize) ? kOk : kIoReadFault;
}

ResultCode PdfBlockFile::WriteWord(uint32_t index, int64_t value)
{
    return GuardedCopy(m_view.Data() + index * kWordSize, &value, kWordSize) ? kOk : kIoWriteFault;
}

// Shows `visit` the run's next `distance` bytes, block by block.
template <typename Visit>
ResultCode PdfBlockFile::Walk(int64_t& position, int64_t distance, Visit visit)
{
    while (distance > 0)
    {
        if (position == kEndOfRun || position == kFreeBlock)
            return kPdfEndOfData;
        RETURN_IF_FAILED(MapView(position));
        const int64_t inBlock = m_layout.blockSize - position % m_layout.blockSize;
        const int64_t step = std::min(distance, inBlock);
        RETURN_IF_FAILED(visit(m_view.Data() + (position - m_view.Offset()), static_cast<uint32_t>(step)));
        distance -= step;
        // A block used to its last byte moves `position` to its link at once, so a read that ends
        // exactly with the run answers kOk and leaves kEndOfRun. From 64 bytes into a block of
        // 256, 300 bytes come as 192 and 108.
        if (step < inBlock)
            position += step;
        else
            RETURN_IF_FAILED(ReadWord(LinkIndex(position), position));
    }
    return kOk;
}

ResultCode PdfBlockFile::Read(int64_t& position, MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    return Walk(position, static_cast<int64_t>(buffer.size()), [&](const uint8_t* bytes, uint32_t size) {
        if (!GuardedCopy(buffer.data() + count, bytes, size))
            return kIoReadFault;
        count += size;
        return kOk;
    });
}

int64_t PdfBlockFile::Advance(int64_t position, int64_t distance)
{
    // Mapping and read errors also come back as kEndOfRun.
    return Failed(Walk(position, distance, [](const uint8_t*, uint32_t) { return kOk; })) ? kEndOfRun : position;
}

ResultCode PdfBlockFile::FreeChain(int64_t position)
{
    while (position != kEndOfRun)
        RETURN_IF_FAILED(FreeBlock(position, position));
    return kOk;
}

ResultCode PdfBlockFile::FreeBlock(int64_t position, int64_t& link)
{
    // `position` must be the block's first byte, as it may be stored as the lowest free position.
    RETURN_IF_FAILED(MapView(position));
    if (position - m_view.Offset() < m_layout.tableBytes)
        return kPdfInternalError;
    RETURN_IF_FAILED(ReadWord(LinkIndex(position), link));
    if (link == kFreeBlock)
        return kPdfInternalError;

    int64_t freeBlocks = 0;
    int64_t lowestFree = 0;
    RETURN_IF_FAILED(ReadWord(PdfBlockLayout::kFreeBlockCount, freeBlocks));
    RETURN_IF_FAILED(ReadWord(PdfBlockLayout::kLowestFreePosition, lowestFree));
    RETURN_IF_FAILED(WriteWord(PdfBlockLayout::kFreeBlockCount, freeBlocks + 1));
    RETURN_IF_FAILED(WriteWord(PdfBlockLayout::kLowestFreePosition, std::min(lowestFree, position)));
    return WriteWord(LinkIndex(position), kFreeBlock);
}
