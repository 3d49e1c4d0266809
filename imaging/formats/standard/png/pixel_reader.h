// Puts the rows of a PNG image, plain or interlaced, into a page.
#pragma once

#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/standard/png/png_colours.h"
#include "imaging/formats/standard/png/row_decoder.h"
#include "imaging/formats/standard/png/samples.h"

// Decodes the image data of one PNG into the page it was given, with a row decoder that starts at
// the offset of the first IDAT chunk. The header and the page are held by reference and must
// outlive the reader. The colours are needed only during construction, so the palette and
// transparency chunks must have been read by then. PngCodec::ReadImage builds a reader for a
// single call of Read.
class PngPixelReader
{
public:
    PngPixelReader(CStream& stream, const PngHeader& header, const PngColours& colours, PageInfo& info)
        : m_decoder(stream, header, OtherChunks::EndTheRun), m_header(header),
          m_indexedPixels(colours.PaletteWithAlpha()), m_info(info)
    {
    }

    // Damaged data is a warning, and the rows before the damage stay.
    ResultCode Read(int64_t firstIdat, RowProgress& progress);

private:
    ResultCode ReadRows(int64_t firstIdat, RowProgress& progress);
    ResultCode ReadPassByRows(const PngPass& pass, RowProgress& progress, bool& ended);
    ResultCode ReadPassInBands(const PngPass& pass, RowProgress& progress, bool& ended);
    ResultCode ReadBands(RowProgress& progress);
    uint32_t ReadRowsInto(uint32_t rows, uint8_t* pixels, int32_t stride);
    ResultCode ReadRowsInPieces(int64_t firstIdat, uint32_t pieceColumns, RowProgress& progress);
    uint32_t PieceColumns(const PngPass& pass) const;
    ResultCode StoreRow(const uint8_t* stored, const PngPass& pass, uint32_t y);
    ResultCode StorePiece(const uint8_t* stored, const PngPass& pass, uint32_t y, uint32_t first, uint32_t columns);
    void ExpandRow(const uint8_t* stored, uint32_t columns, uint8_t* pixels) const;
    void ExpandRows(const RowGroup& group, uint32_t columns) const;
    void ScatterRows(const RowGroup& group, const PngPass& pass) const;
    void IndicesToPixels(uint8_t* pixels, uint32_t columns) const;

    PngRowDecoder m_decoder;
    const PngHeader& m_header;
    // Each entry has its alpha in the reserved byte. This is a copy, so a colour chunk that is
    // read later does not change it.
    Palette m_indexedPixels;
    PageInfo& m_info;
    CMemBlock m_passRow;
};
