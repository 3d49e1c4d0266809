/*
 * Decodes JPEG rows into the module's virtual PutPixels and encodes rows from its GetPixels, using
 * one of two copies of libjpeg picked by sample precision. Whole images go through ReadHeader and
 * Decode, which can stop and resume on a row budget; strips go through InitDecompress and
 * DecodeStrip, which keep one decompressor and its tables between datastreams. Both paths share
 * ReadFrameHeader, DeliverRow and the count of delivered rows. Decoding turns JpegError into
 * result codes, while encoding lets it out.
 */
#include "codecs/jpeg/jpeg_codec.h"

#include "codecs/jpeg/libjpeg/library.h"
#include "foundation/swap_red_blue.h"

using jpeg::ColourSpace;

namespace
{

constexpr uint32_t kHighPrecision = 12;
constexpr uint32_t kUnknownDpi = 1;
constexpr size_t kColours = 3;
constexpr size_t kInks = 4;

const jpeg::Library& LibraryFor(uint32_t precision)
{
    return precision == kHighPrecision ? jpeg::kLibrary12 : jpeg::kLibrary8;
}

template <typename T>
Owned<T> Required(Owned<T> object)
{
    if (!object)
        throw JpegError{kCodecOutOfMemory};
    return object;
}

uint32_t DotsPerInch(jpeg::DensityUnit unit, uint32_t density)
{
    switch (unit)
    {
    case jpeg::DensityUnit::Inch:
        return density;
    case jpeg::DensityUnit::Centimetre:
        // Rounded to the nearest whole number: 118 per centimetre gives 118 * 254 + 50 = 30022,
        // and so 300.
        return (density * 254 + 50) / 100;
    default:
        return kUnknownDpi;
    }
}

ColourSpace OutputFor(ColourSpace stored, bool keepSourceColour, JpegDecodeMode mode)
{
    // Four components come out as inks whatever the mode and keepSourceColour say; where R,G,B or
    // B,G,R is wanted, DeliverRow converts them itself.
    if (stored == ColourSpace::Cmyk || stored == ColourSpace::Ycck)
        return ColourSpace::Cmyk;
    if (stored == ColourSpace::Grey || keepSourceColour)
        return stored;
    return mode == JpegDecodeMode::Bgr ? ColourSpace::Bgr : ColourSpace::Rgb;
}

// The inks are taken as inverted, which is how nearly all writers store them. Works in place.
MutableByteSpan InksToRgb(MutableByteSpan row)
{
    size_t length = 0;
    // Three bytes are written for every four read, so writing never overtakes reading. Inks 200,
    // 100, 50 with black 128 give 100, 50, 25.
    for (size_t pixel = 0; pixel < row.size(); pixel += kInks)
    {
        const uint32_t black = row[pixel + kColours];
        for (size_t ink = 0; ink < kColours; ++ink)
            row[length++] = static_cast<uint8_t>(row[pixel + ink] * black / UINT8_MAX);
    }
    return row.first(length);
}

// The library's own complaints are about the data. A picture for whose buffers there was no room, in memory or in a
// file, is not damaged, and keeps the reason.
ResultCode FailureOfImage(ResultCode thrown)
{
    return thrown == kCodecInvalidArgument ? kCodecCorruptFile : thrown;
}

} // namespace

// Defined here, where the classes behind the Owned members are complete; the header only declares
// them.
CJpegCodec::CJpegCodec() = default;
CJpegCodec::~CJpegCodec() = default;

ResultCode CJpegCodec::ReadHeader()
{
    if (!m_headerRead)
    {
        try
        {
            CreateDecompressor();
            const jpeg::Header header = ReadFrameHeader(true);
            xDpi = DotsPerInch(header.densityUnit, header.xDensity);
            yDpi = DotsPerInch(header.densityUnit, header.yDensity);
        }
        catch (const JpegError&)
        {
            Destroy();
            return kCodecInvalidFormat;
        }
    }
    m_headerRead = true;
    m_startPending = true;
    return kCodecOk;
}

ResultCode CJpegCodec::Decode(JpegDecodeMode mode, int32_t rowBudget, bool keepSourceColour)
{
    if (!m_headerRead)
        RETURN_IF_FAILED(ReadHeader());

    const bool budgeted = rowBudget > 0;
    ResultCode failure = kCodecCorruptFile;
    try
    {
        if (std::exchange(m_startPending, false))
            m_decompressor->Start(OutputFor(m_decompressor->GetHeader().colourSpace, keepSourceColour, mode),
                                  smoothChroma && !budgeted);
        while (m_rowsDelivered < m_imageRows)
        {
            DeliverRow(mode);
            // A budget that ends on the last row still answers kOk; the next call then delivers
            // nothing and answers kCodecOk. Twenty rows with a budget of 8 come as 8, 8 and 4.
            if (budgeted && --rowBudget == 0)
            {
                m_decompressor->Resynchronise();
                return kOk;
            }
        }
        m_decompressor->Finish();
    }
    catch (const JpegError& error)
    {
        // Whatever is wrong behind the last row does not spoil the image.
        failure = error.code;
    }
    Destroy();
    return m_rowsDelivered == m_imageRows ? kCodecOk : FailureOfImage(failure);
}

ResultCode CJpegCodec::InitDecompress()
{
    // Set even when creation fails: DecodeStrip then finds no decompressor and fails, rather than
    // trying again by itself.
    m_stripDecoderReady = true;
    try
    {
        CreateDecompressor();
        return kCodecOk;
    }
    catch (const JpegError& error)
    {
        return error.code;
    }
}

ResultCode CJpegCodec::DecodeStrip(bool keepSourceColour, JpegDecodeMode mode)
{
    if (!m_stripDecoderReady)
        RETURN_IF_FAILED(InitDecompress());
    if (!m_decompressor)
        return kCodecCorruptFile;

    try
    {
        const ColourSpace stored = ReadFrameHeader(false).colourSpace;
        m_decompressor->Start(OutputFor(stored, keepSourceColour, mode), smoothChroma);
        while (m_rowsDelivered < m_imageRows)
            DeliverRow(mode);
        // An error behind the last row fails the strip, whereas Decode accepts such an image.
        m_decompressor->Finish();
        return kCodecOk;
    }
    catch (const JpegError& error)
    {
        Destroy();
        return FailureOfImage(error.code);
    }
}

void CJpegCodec::Destroy()
{
    // The decompressor goes first: it refers to the other two, and freeing its memory still
    // reports to the workspace.
    m_decompressor.reset();
    m_workspace.reset();
    m_source.reset();
    m_headerRead = false;
}

ResultCode CJpegCodec::Encode(bool colour, uint32_t imageWidth, uint32_t imageHeight, uint8_t quality)
{
    const Owned<jpeg::Compressor> compressor = CreateCompressor();
    compressor->Configure(colour, imageWidth, imageHeight, quality);
    if (xDpi > kUnknownDpi && yDpi > kUnknownDpi)
        compressor->SetDotsPerInch(static_cast<uint16_t>(xDpi), static_cast<uint16_t>(yDpi));
    compressor->WriteImage(true);
    return kCodecOk;
}

ResultCode CJpegCodec::WriteTables(bool colour, uint32_t imageWidth, uint32_t imageHeight, uint8_t quality)
{
    Owned<jpeg::Compressor> compressor = CreateCompressor();
    compressor->Configure(colour, imageWidth, imageHeight, quality);
    compressor->WriteTables();
    m_compressor = std::move(compressor);
    return kCodecOk;
}

ResultCode CJpegCodec::EncodeAbbreviated()
{
    // Taken out of the member, so that one WriteTables serves one image, even when writing fails.
    const Owned<jpeg::Compressor> compressor = std::move(m_compressor);
    if (!compressor)
        throw JpegError{kCodecNotInitialised};
    compressor->WriteImage(false);
    return kCodecOk;
}

void CJpegCodec::CreateDecompressor()
{
    Destroy();
    m_source = Required(MakeOwned<jpeg::Source>(*this));
    m_workspace = Required(MakeOwned<jpeg::Workspace>(workspace, workCounts));
    m_decompressor = Required(LibraryFor(precision).createDecompressor(*m_source, *m_workspace));
}

Owned<jpeg::Compressor> CJpegCodec::CreateCompressor()
{
    return Required(LibraryFor(precision).createCompressor(*this));
}

jpeg::Header CJpegCodec::ReadFrameHeader(bool requireImage)
{
    // Input that the library fetched but did not use goes back to the source, since the next
    // datastream may begin in it.
    m_source->BeginHeader(m_decompressor->TakeUnreadInput());
    try
    {
        m_decompressor->ReadHeader(requireImage);
    }
    catch (const jpeg::WrongPrecision& wrong)
    {
        // The copy at work cannot read this frame, so the header is read again with the copy for
        // its precision. Anything but 12 selects the 8-bit copy; if that refuses too, its
        // WrongPrecision reaches the caller as a JpegError.
        m_source->ReplayHeader();
        m_decompressor = Required(LibraryFor(wrong.framePrecision).createDecompressor(*m_source, *m_workspace));
        m_decompressor->ReadHeader(requireImage);
    }
    m_source->EndHeader();

    const jpeg::Header header = m_decompressor->GetHeader();
    isColour = header.colourSpace != ColourSpace::Grey;
    width = header.width;
    height = header.height;
    processType = header.process;
    dataPrecision = header.precision;
    wholePictureBytes = header.wholePictureBytes;
    precision = header.precision;
    m_imageRows = header.height;
    m_rowsDelivered = 0;
    return header;
}

void CJpegCodec::DeliverRow(JpegDecodeMode mode)
{
    const ColourSpace space = m_decompressor->OutputColourSpace();
    const bool inks = space == ColourSpace::Cmyk;
    // Inks are never decoded in the module's place: they take four bytes a pixel, where this mode
    // delivers three.
    const MutableByteSpan row = m_decompressor->ReadRow(mode == JpegDecodeMode::Bgr && !inks ? RowInPlace() : nullptr);
    if (mode == JpegDecodeMode::BgrOrCmyk && space == ColourSpace::Rgb)
        SwapRedAndBlue(row.data(), row.data(), row.size() / kColours);
    if (inks && (mode == JpegDecodeMode::Rgb || mode == JpegDecodeMode::Bgr))
    {
        const MutableByteSpan colours = InksToRgb(row);
        if (mode == JpegDecodeMode::Bgr)
            SwapRedAndBlue(colours.data(), colours.data(), colours.size() / kColours);
        PutPixels(colours);
    }
    else
        PutPixels(row);
    // Counted only after PutPixels has returned, so a row that it abandons does not count as
    // delivered.
    ++m_rowsDelivered;
}
