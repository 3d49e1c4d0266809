// Inflates the "IDAT" chunks of an image and undoes the filters, row by row, or a piece of a row at a time.
#pragma once

#include "codecs/flate/z_stream.h"
#include "codecs/predictors/png_row_filters.h"
#include "foundation/streams/file_stream.h"
#include "imaging/formats/standard/png/chunk_stream.h"
#include "imaging/formats/standard/png/png_header.h"

class PngRowDecoder
{
public:
    PngRowDecoder(CStream& stream, const PngHeader& header, OtherChunks others)
        : m_chunks(stream, CrcCheck::On), m_header(header), m_others(others)
    {
    }

    // Leaves the decoder ready for rows of the image's whole width.
    ResultCode Start(int64_t firstChunk);
    void StartPass(uint32_t columns);

    // The stored samples of the next row, valid until the next call; null when the data has ended. A row in which the
    // data ends is completed from the row above.
    const uint8_t* ReadRow();

    // Short rows a group at a time, where a call a row would cost more than the row: the most rows of the pass that a
    // group takes, or 0 where rows are read one at a time.
    uint32_t MostGroupRows() const;
    size_t GroupStride() const { return size_t{m_rowBytes} + 1; }

    // The next `rows` rows, at most MostGroupRows(), unfiltered, each after its filter type, GroupStride() bytes apart
    // from `first`, valid until the next call; the count that the data reached. A row in which the data ends is
    // completed from the row above, as ReadRow completes it.
    uint32_t ReadRowGroup(uint32_t rows, const uint8_t*& first);

    // For rows too wide to hold whole: pieces of at most `pieceColumns` columns. The unfiltered row above, which the
    // filters need, is kept in a temporary file in `tempFolder` (null for the system's) while a pass has more than one
    // row.
    ResultCode StartInPieces(int64_t firstChunk, uint32_t pieceColumns, const wchar_t* tempFolder);
    void StartPassInPieces(const PngPass& pass);

    // Starts the next row of the pass; false when the data has ended before it.
    bool StartRow();

    // The stored samples of the next `columns` of the row, as ReadRow gives them; null where the data has ended and
    // no row above completes them, so that the rest of the row stays as it is. Every piece but a row's last is a
    // multiple of 8 columns, so that the next one starts on a whole byte.
    ResultCode ReadPiece(uint32_t columns, const uint8_t*& samples);

    // After the last row that was wanted: kOk, kFormatDamagedImage or a failure.
    ResultCode Finish();

private:
    ResultCode AllocRowBuffers();
    ResultCode FinishPiece(uint32_t bytes, size_t produced);
    ResultCode OpenRowAbove();
    size_t Inflate(MutableByteSpan output);
    size_t TakeInflated(MutableByteSpan output);
    size_t InflateInto(MutableByteSpan output);
    bool FetchIdat();

    PngChunkStream m_chunks;
    PngHeader m_header;
    OtherChunks m_others;
    CZStream m_zlib;
    ZResult m_zlibResult = ZResult::Ok;
    bool m_damaged = false;

    CMemBlock m_input;
    CMemBlock m_inflated; // inflated ahead of the rows, from `m_inflatedAt` to `m_inflatedEnd`
    size_t m_inflatedAt = 0;
    size_t m_inflatedEnd = 0;
    CMemBlock m_row; // each of the two starts with its filter type, or in pieces with the bytes before the piece
    CMemBlock m_previousRow;
    CMemBlock m_group; // rows of a group, each after its filter type
    uint32_t m_rowBytes = 0;

    struct Pieces
    {
        uint32_t reach = 0; // the bytes before a piece that the filters look back
        const wchar_t* tempFolder = nullptr;
        CFileStream above;     // the unfiltered row above, while a pass has more rows to come
        uint32_t rowsLeft = 0; // in the pass, the current one included
        bool hasAbove = false;
        bool ended = false; // the data ended in the current row
        PngFilterType filter{};
        uint32_t offset = 0; // of the next piece, in the row's stored bytes
    };
    Pieces m_pieces;
};
