// A document's temporary store for data that lies in no source file. It is a row of equal views, each of which begins
// with a table of 64-bit words: a header, then one link for each block. A run of data is a chain of blocks.
#pragma once

#include "foundation/system/file.h"
#include "pdf/results.h"

struct PdfBlockLayout
{
    // The table's first words.
    enum HeaderWord : uint32_t
    {
        kSignature,
        kBlockSize,
        kFirstDataOffset,
        kLowestFreePosition,
        kFreeBlockCount,
        kDataBlockCount,
        kHeaderWords,
    };

    static PdfBlockLayout ForGranularity(uint32_t granularity);

    uint32_t blockSize = 0;
    uint32_t viewSize = 0;
    uint32_t tableBytes = 0;
    uint32_t dataBlocks = 0;
};

class PdfBlockFile
{
public:
    // Any other link is the position at which the run goes on.
    static constexpr int64_t kFreeBlock = 0;
    static constexpr int64_t kEndOfRun = -1;

    // No folder means the system's temporary folder. The file disappears when it is closed.
    ResultCode Create(const wchar_t* prefix, const wchar_t* folder = nullptr);
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }

    // Adds a view whose blocks are all free.
    ResultCode Grow();

    // Reads along a run and moves `position` on. The end of the run is kPdfEndOfData, also after some bytes.
    ResultCode Read(int64_t& position, MutableByteSpan buffer, uint32_t& count);

    // The position `distance` bytes further along the run; kEndOfRun when there is none.
    int64_t Advance(int64_t position, int64_t distance);
    ResultCode FreeChain(int64_t position);

    // Makes View() the view that holds `position`.
    ResultCode MapView(int64_t position);
    const CMappedView& View() const { return m_view; }
    const PdfBlockLayout& Layout() const { return m_layout; }
    int64_t MappedSize() const { return m_mappedSize; }

private:
    ResultCode OpenTempFile(const wchar_t* prefix, const wchar_t* folder);
    ResultCode FreeBlock(int64_t position, int64_t& link);
    ResultCode ReadWord(uint32_t index, int64_t& value) const;
    ResultCode WriteWord(uint32_t index, int64_t value);
    uint32_t LinkIndex(int64_t position) const;

    template <typename Visit>
    ResultCode Walk(int64_t& position, int64_t distance, Visit visit);

    PdfBlockLayout m_layout;
    CFile m_file;
    CFileMapping m_mapping;
    CMappedView m_view;
    int64_t m_mappedSize = 0;
};
