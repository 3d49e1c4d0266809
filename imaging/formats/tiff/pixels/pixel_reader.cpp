/*
 * Picks one converter for a page's photometric interpretation and sample size, and works out the
 * steps by which it walks the rows. Init must succeed before anything is converted:
 * ChooseConverter sets the converter and its number of colours, and LayOut derives sizes and
 * offsets from them. Convert takes whole rows and ConvertPiece parts of them. Both end in one
 * private method that runs the converter and then adds alpha in a second pass.
 */
#include "imaging/formats/tiff/pixels/pixel_reader.h"

#include "imaging/formats/tiff/pixels/cie_colour.h"

#include <numeric>

namespace
{

constexpr uint32_t kColours = 3;
constexpr uint32_t kInks = 4;

bool HasWholeBytes(const TiffImageInfo& info)
{
    return info.bitsPerSample == 8 || info.bitsPerSample == 16 || info.bitsPerSample == 32;
}

// Nothing to leave out, and nothing to narrow.
bool MatchesPage(const TiffImageInfo& info)
{
    return !info.planar && info.bitsPerSample <= 8 &&
           info.bitsPerPixel == BitsPerPixel(TiffImageInfo_PixelFormat(info));
}

bool HasIntegerSamples(const TiffDirectory& directory)
{
    // Only the first sample's format is read. SGI log data passes whatever the tag says.
    uint16_t format[1] = {};
    directory.Read(TiffTag::SampleFormat, TiffTagEntry_ReadU16, format);
    return format[0] != kTiffFloatSamples || IsSgiLog(directory.info.compression);
}

} // namespace

ResultCode TiffPixelReader::Init(const TiffDirectory& directory, const TiffImageInfo& info)
{
    m_info = info;
    // The layout points into this reader, so it holds only while the reader stays at the same
    // address.
    m_layout = {.bigEndian = directory.file.IsBigEndian(), .ycbcr = &m_ycbcr, .dng = &m_dng};
    m_pendingSteps =
        info.photometric == TiffPhotometric::MinIsWhite ? TiffDirectoryFlags::Invert : TiffDirectoryFlags::None;
    if (info.bitsPerPixel != info.samplesPerPixel * info.bitsPerSample || !HasIntegerSamples(directory))
        return kTiffUnsupportedColourSpace;
    // Not every converter follows sampleStep: TiffConvert_YCbCr, for one, expects chroma right
    // behind luma.
    if (info.planar && (info.photometric > TiffPhotometric::Separated || !HasWholeBytes(info)))
        return kTiffUnsupportedColourSpace;
    RETURN_IF_FAILED(ChooseConverter(directory));
    return LayOut();
}

uint32_t TiffPixelReader::PieceAlignment() const
{
    constexpr uint32_t kByteBits = 8;
    // Pixels of 1 bit need pieces of 8, those of 4 bits pieces of 2, and those of 24 bits can be
    // split anywhere.
    return InBlocks() ? m_ycbcr.blockWidth : kByteBits / std::gcd(StoredBits(), kByteBits);
}

uint64_t TiffPixelReader::PieceBytes(uint32_t columns) const
{
    // With blocks 4 pixels wide, 10 columns take 3 blocks of 6 bytes, so 18 bytes.
    return InBlocks() ? m_ycbcr.RowBytes(columns) : PackedBytes(columns, StoredBits());
}

void TiffPixelReader::Convert(uint8_t* target, const uint8_t* source, const Rect& place) const
{
    const TiffRow row{target, source, RectWidth(place), static_cast<uint32_t>(place.left),
                      static_cast<uint32_t>(place.top)};
    Convert(row, m_layout, m_alphaOffset);
}

void TiffPixelReader::ConvertPiece(uint8_t* target, const uint8_t* source, const Rect& place, uint32_t pieceBytes) const
{
    const TiffRow row{target, source, RectWidth(place), static_cast<uint32_t>(place.left),
                      static_cast<uint32_t>(place.top)};
    if (!m_info.planar)
        return Convert(row, m_layout, m_alphaOffset);
    // m_layout spaces the planes for a whole tile row. In a piece they lie closer together, so the
    // sample step and the alpha offset both change, in a copy that leaves m_layout fit for
    // Convert.
    TiffRowLayout layout = m_layout;
    layout.sampleStep = pieceBytes;
    Convert(row, layout, m_colours * pieceBytes);
}

void TiffPixelReader::Convert(const TiffRow& row, const TiffRowLayout& layout, uint32_t alphaOffset) const
{
    m_convert(row, layout);
    // Converters leave alpha alone, but a copied row already contains it. Alpha is the last byte
    // of a page pixel.
    if (m_info.HasAlpha() && !IsCopy())
        TiffCopySample(row, layout, alphaOffset, layout.targetStep - 1);
}

ResultCode TiffPixelReader::ChooseConverter(const TiffDirectory& directory)
{
    const uint32_t bits = m_info.bitsPerSample;
    const bool alone = m_info.samplesPerPixel == 1;
    switch (m_info.photometric)
    {
        using enum TiffPhotometric;
    case MinIsWhite:
    case MinIsBlack:
        return bits == 1 ? Choose(TiffConvert_Copy, 1, alone) : ChooseGrey();
    case Mask:
        return Choose(TiffConvert_Copy, 1, alone && bits == 1);
    case Rgb:
        // Returns before the swap is requested, as a grey page has no red and blue to exchange.
        if (alone)
            return ChooseGrey();
        // Both converters below leave red first, so the page has to swap in either case.
        m_pendingSteps = TiffDirectoryFlags::SwapRedAndBlue;
        return Choose(MatchesPage(m_info) ? TiffConvert_Copy : TiffConvert_Rgb, kColours, HasWholeBytes(m_info));
    case Indexed:
        return bits == 4 ? Choose(TiffConvert_PaletteNibbles, 1, alone)
                         : Choose(TiffConvert_Copy, 1, MatchesPage(m_info) && alone);
    case Separated:
        return ChooseCmyk(directory);
    case YCbCr:
        return ChooseYCbCr(directory);
    case CieLab:
        return Choose(TiffConvert_CieLab, kColours, bits == 8);
    case IccLab:
        return Choose(TiffConvert_IccLab, kColours, bits == 8);
    case LogL:
    case LogLuv:
        return ChooseSgiLog();
    case LinearRaw:
        // Must come before any row is converted, since ColourOf relies on the levels and matrix.
        // It reads 16-bit words, hence the depth required below.
        RETURN_IF_FAILED(m_dng.DngRaw_Setup(directory));
        return Choose(DngRaw_ConvertRow, kColours, bits == 16 && m_info.samplesPerPixel == kColours);
    default:
        return kTiffUnsupportedColourSpace;
    }
}

ResultCode TiffPixelReader::ChooseGrey()
{
    if (m_info.bitsPerSample == 4)
        return Choose(TiffConvert_GreyNibbles, 1, m_info.samplesPerPixel == 1);
    return Choose(MatchesPage(m_info) ? TiffConvert_Copy : TiffConvert_Grey, 1, HasWholeBytes(m_info));
}

ResultCode TiffPixelReader::ChooseCmyk(const TiffDirectory& directory)
{
    // A missing InkSet counts as CMYK.
    const bool cmyk = directory.Scalar(TiffTag::InkSet).value_or(kTiffCmykInks) == kTiffCmykInks;
    if (m_info.bitsPerSample == 8)
        return Choose(TiffConvert_CmykBytes, kInks, cmyk);
    return Choose(TiffConvert_CmykWords, kInks, cmyk && m_info.bitsPerSample == 16 && !m_info.planar);
}

ResultCode TiffPixelReader::ChooseYCbCr(const TiffDirectory& directory)
{
    RETURN_IF_FAILED(m_ycbcr.Setup(directory));
    // A subsampled block has room for luma, Cb and Cr only, so further samples are accepted just
    // where each pixel has its own chroma.
    const bool packable = m_ycbcr.blockWidth == 1 || m_info.samplesPerPixel == kColours;
    return Choose(TiffConvert_YCbCr, kColours, m_info.bitsPerSample == 8 && packable);
}

// The codec decides how wide these pixels are; the tags describe what its writer was given.
ResultCode TiffPixelReader::ChooseSgiLog()
{
    const bool luminance = m_info.photometric == TiffPhotometric::LogL;
    // Changes the reader's own description after Init has checked it, so that StoredBits and
    // LayOut follow the codec's width.
    if (IsSgiLog(m_info.compression))
        m_info.bitsPerPixel = luminance ? 16 : m_info.compression == TiffCompression::SgiLog24 ? 24 : 32;
    if (luminance)
        return Choose(TiffConvert_LogL, 1, m_info.bitsPerPixel == 16 && m_info.samplesPerPixel == 1);
    const bool wide = m_info.bitsPerPixel == 32;
    // The colour count is 1 because a LogLuv pixel is read as one packed unit, whatever number of
    // samples the tags give.
    return Choose(wide ? TiffConvert_LogLuv32 : TiffConvert_LogLuv24, 1,
                  (wide || m_info.bitsPerPixel == 24) && !m_info.HasAlpha());
}

ResultCode TiffPixelReader::Choose(TiffConverter convert, uint32_t colours, bool supported)
{
    m_convert = convert;
    m_colours = colours;
    // Alpha has to come after the colours, because the converters and SampleOfPlane take samples 0
    // to colours - 1 as colour.
    const bool alphaIsExtra = !m_info.HasAlpha() || m_info.alphaSample >= colours;
    return supported && m_info.samplesPerPixel >= colours && alphaIsExtra ? kOk : kTiffUnsupportedColourSpace;
}

ResultCode TiffPixelReader::LayOut()
{
    const uint32_t storedBits = StoredBits();
    const bool inBlocks = InBlocks();
    const uint64_t planeBytes = PieceBytes(m_info.tileWidth);
    // Compared in 64 bits, before the narrowing below could cut the size short.
    if (planeBytes * PlaneCount() > INT32_MAX)
        return kTiffOutOfMemory;
    m_planeBytes = static_cast<uint32_t>(planeBytes);

    const uint32_t sampleBytes = m_info.bitsPerSample / 8;
    const PixelFormat format = TiffImageInfo_PixelFormat(m_info);
    // Pixels smaller than a byte get a step of 0, so their converters cannot advance by it.
    m_layout.sourceStep = inBlocks ? m_ycbcr.BlockBytes() : storedBits / 8;
    m_layout.sampleStep = m_info.planar ? m_planeBytes : sampleBytes;
    // A 16-bit sample has its high byte at 1 in little-endian files and at 0 in big-endian ones.
    // Testing for 0 bytes keeps the subtraction from wrapping.
    m_layout.significantByte = m_layout.bigEndian || sampleBytes == 0 ? 0 : sampleBytes - 1;
    m_layout.targetStep = BytesPerPixel(format);
    m_layout.targetBits = BitsPerPixel(format);
    // Only the needed planes are in the row, so alpha directly follows the colours there. With
    // three colours and alpha as sample 4, it is plane 3 in planar data but stays sample 4 in
    // chunky data.
    m_alphaOffset = (m_info.planar ? m_colours : m_info.alphaSample) * m_layout.sampleStep;
    return kOk;
}
