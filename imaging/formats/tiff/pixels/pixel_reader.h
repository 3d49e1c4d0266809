// Turns the decoded rows of a directory into rows of its page, whatever their photometric interpretation and layout.
#pragma once

#include "foundation/rect.h"
#include "imaging/formats/tiff/pixels/dng_raw.h"
#include "imaging/formats/tiff/pixels/ycbcr.h"

class TiffPixelReader
{
public:
    static constexpr uint32_t kMaxPlanes = 5; // four inks and alpha

    // `info` describes the rows, which need not be what the directory says of its stored data. Refuses all that the
    // converters cannot turn into that description's page format.
    ResultCode Init(const TiffDirectory& directory, const TiffImageInfo& info);

    // A decoded row of one tile. The planes that the page needs follow each other in the source row; chunky data counts
    // as one plane.
    uint32_t PlaneBytes() const { return m_planeBytes; }
    uint32_t PlaneCount() const { return m_info.planar ? m_colours + m_info.HasAlpha() : 1; }
    uint32_t SampleOfPlane(uint32_t plane) const { return plane < m_colours ? plane : m_info.alphaSample; }

    // The source row is a page row already.
    bool IsCopy() const { return m_convert == TiffConvert_Copy; }

    // A row may be read a piece at a time, each piece a multiple of this many pixels: it then starts on a whole byte
    // of each plane, and on a whole block of subsampled chroma.
    uint32_t PieceAlignment() const;

    // What `columns` pixels of a row take in one plane, from the start of a piece.
    uint64_t PieceBytes(uint32_t columns) const;

    // SwapRedAndBlue and Invert, which are left to the page.
    TiffDirectoryFlags PendingSteps() const { return m_pendingSteps; }

    // `place` is the part of a page row that `target` stands for. Where it is a piece of a row, its planes follow each
    // other `pieceBytes` apart in `source`.
    void Convert(uint8_t* target, const uint8_t* source, const Rect& place) const;
    void ConvertPiece(uint8_t* target, const uint8_t* source, const Rect& place, uint32_t pieceBytes) const;

private:
    ResultCode ChooseConverter(const TiffDirectory& directory);
    ResultCode ChooseGrey();
    ResultCode ChooseCmyk(const TiffDirectory& directory);
    ResultCode ChooseYCbCr(const TiffDirectory& directory);
    ResultCode ChooseSgiLog();
    ResultCode Choose(TiffConverter convert, uint32_t colours, bool supported);
    ResultCode LayOut();
    bool InBlocks() const { return m_convert == TiffConvert_YCbCr && m_ycbcr.blockWidth > 1; }
    uint32_t StoredBits() const { return m_info.planar ? m_info.bitsPerSample : m_info.bitsPerPixel; }
    void Convert(const TiffRow& row, const TiffRowLayout& layout, uint32_t alphaOffset) const;

    TiffImageInfo m_info;
    TiffConverter m_convert = nullptr;
    uint32_t m_colours = 0; // the samples that the converter reads
    uint32_t m_planeBytes = 0;
    uint32_t m_alphaOffset = 0;
    TiffRowLayout m_layout;
    TiffDirectoryFlags m_pendingSteps = TiffDirectoryFlags::None;
    YCbCrTables m_ycbcr;
    DngRawState m_dng;
};
