// libtiff, on files in memory.
#include "bench/peers/picture.h"

#include <tiffio.h>

namespace
{

using Tiff = std::unique_ptr<TIFF, decltype(&TIFFClose)>;

// The handle is the address that Open gave to libtiff, which passes it back to each callback.
MemoryFile& FileOf(thandle_t handle)
{
    return *static_cast<MemoryFile*>(handle);
}

tmsize_t Read(thandle_t handle, void* target, tmsize_t count)
{
    return FileOf(handle).Read(target, count);
}

tmsize_t Write(thandle_t handle, void* source, tmsize_t count)
{
    MemoryFile& file = FileOf(handle);
    // Grows the file only when the write passes its end: 10 bytes at position 4 of an 8-byte file
    // make it 14, while a rewritten header leaves the size alone. A gap left by a seek is filled
    // with zeros.
    file.bytes.resize(std::max(file.bytes.size(), file.position + count));
    std::copy_n(static_cast<const uint8_t*>(source), count, &file.bytes[file.position]);
    file.position += count;
    return count;
}

toff_t Size(thandle_t handle)
{
    return FileOf(handle).bytes.size();
}

toff_t Seek(thandle_t handle, toff_t offset, int origin)
{
    size_t& position = FileOf(handle).position;
    // The offset is unsigned, but a negative one still works by wrapping round: -4 from the end of
    // 100 bytes gives 96.
    return position = offset + (origin == SEEK_CUR ? position : origin == SEEK_END ? Size(handle) : 0);
}

// Lets libtiff read straight from the vector, so the bytes may not move while a file is open for
// reading.
int Map(thandle_t handle, void** data, toff_t* size)
{
    *data = FileOf(handle).bytes.data();
    *size = Size(handle);
    return 1;
}

Tiff Open(MemoryFile& file, const char* mode)
{
    // The caller owns the file, so closing and unmapping have nothing to release.
    const auto close = [](thandle_t) { return 0; };
    const auto unmap = [](thandle_t, void*, toff_t) {};
    Tiff tiff(TIFFClientOpen("memory", mode, &file, Read, Write, Seek, close, Size, Map, unmap), TIFFClose);
    Require(tiff != nullptr, "libtiff could not open the file");
    return tiff;
}

// Bilevel pages have 0 for white, grey ones 0 for black.
Picture MakePicture(TIFF* tiff)
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t bits = 0;
    uint16_t samples = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // The defaults matter: a file without these tags has one bit and one sample, and so counts as
    // bilevel.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    const PictureKind kind = bits == 1 ? PictureKind::Bilevel : samples == 1 ? PictureKind::Grey : PictureKind::Colour;
    return {kind, width, height};
}

Picture DecodeStrips(MemoryFile& file)
{
    const Tiff tiff = Open(file, "r");
    Picture picture = MakePicture(tiff.get());
    uint8_t* target = picture.Row(0);
    for (uint32_t strip = 0; strip < TIFFNumberOfStrips(tiff.get()); ++strip)
    {
        // A size of -1 asks for the whole strip, and the answer is its decoded length. With
        // 300-byte rows, 100 rows in strips of 64 give 19200 and then 10800 bytes, which join
        // without gaps because rows have no padding.
        const tmsize_t size = TIFFReadEncodedStrip(tiff.get(), strip, target, -1);
        Require(size > 0, "libtiff could not read a strip");
        target += size;
    }
    return picture;
}

// As one strip, like ours.
void Encode(const Picture& picture, int compression, MemoryFile& file)
{
    constexpr tmsize_t kBufferBytes = 65536; // in place of one as large as the strip
    const bool bilevel = picture.kind == PictureKind::Bilevel;
    const std::pair<uint32_t, uint32_t> fields[] = {
        {TIFFTAG_IMAGEWIDTH, picture.width},
        {TIFFTAG_IMAGELENGTH, picture.height},
        {TIFFTAG_ROWSPERSTRIP, picture.height},
        {TIFFTAG_BITSPERSAMPLE, bilevel ? 1 : 8},
        {TIFFTAG_SAMPLESPERPIXEL, bilevel ? 1 : Picture::kColourBytes},
        {TIFFTAG_PHOTOMETRIC, bilevel ? PHOTOMETRIC_MINISWHITE : PHOTOMETRIC_RGB},
        {TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG},
        {TIFFTAG_COMPRESSION, compression},
    };
    // Closing the file at the end of this function writes the directory through the callbacks, so
    // that is timed too.
    const Tiff tiff = Open(file, "w");
    for (const auto& [tag, value] : fields)
        TIFFSetField(tiff.get(), tag, value);
    TIFFWriteBufferSetup(tiff.get(), nullptr, kBufferBytes);
    Require(TIFFWriteEncodedStrip(tiff.get(), 0, picture.Row(0), picture.Size()) > 0, "libtiff could not write");
}

template <int kCompression>
double WriteTiff(const Request& request)
{
    MemoryFile input{LoadInput(request)};
    const Picture picture = DecodeStrips(input);
    // Allocates and touches twice the picture's size, and clear() then keeps the capacity. Output
    // up to that size grows without reallocating while the clock runs.
    MemoryFile output{Bytes(2 * picture.Size())};
    output.bytes.clear();
    const double seconds = Measure([&] { Encode(picture, kCompression, output); });
    SaveOutput(request, output.bytes);
    return seconds;
}

const Works kWorks{
    {"tiff", Load<DecodeStrips>},
    {"write-g4", WriteTiff<COMPRESSION_CCITTFAX4>},
    {"write-lzw", WriteTiff<COMPRESSION_LZW>},
};

} // namespace
