/*
 * Feeds OpenJPEG from a block of memory and drives its decoder: Open reads the main header, after
 * which the picture is decoded whole, in areas of rows or tile by tile. The library pulls its data
 * through three callbacks, which receive the CJpxMemorySource as user data and share its position.
 * Open must come first, because the other operations use the stream, codec and image that it sets
 * up. Each of them puts m_heap in use before it calls the library.
 */
#include "codecs/jpeg2000/openjpeg/library.h"

namespace openjpeg
{
namespace
{

constexpr auto kEndOfStream = static_cast<OPJ_SIZE_T>(-1);

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T count, void* user)
{
    // Read counts in int32_t, so a larger request is cut down; the library accepts a short read
    // and asks again for the rest.
    const auto wanted = static_cast<int32_t>(std::min<OPJ_SIZE_T>(count, INT32_MAX));
    const int32_t read = static_cast<CJpxMemorySource*>(user)->Read(static_cast<uint8_t*>(buffer), wanted);
    return read > 0 ? static_cast<OPJ_SIZE_T>(read) : kEndOfStream;
}

OPJ_BOOL SeekSource(OPJ_OFF_T position, void* user)
{
    auto& source = *static_cast<CJpxMemorySource*>(user);
    source.Seek(position);
    // Seek clamps, so a position out of range shows as a difference: in 100 bytes, seeking to 120
    // stops at 100 and fails.
    return source.GetPosition() == position;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T count, void* user)
{
    // A skip past either end still moves the source to that end, but returns -1, the library's
    // sign of failure.
    return SeekSource(static_cast<CJpxMemorySource*>(user)->GetPosition() + count, user) ? count : -1;
}

opj_stream_t* OpenStream(CJpxMemorySource& source)
{
    source.Seek(0);
    opj_stream_t* stream = opj_stream_create(kStreamBufferSize, OPJ_STREAM_READ);
    // Without a free function the stream leaves the source alone when it is destroyed.
    opj_stream_set_user_data(stream, &source, nullptr);
    opj_stream_set_user_data_length(stream, static_cast<OPJ_UINT64>(source.GetLength()));
    opj_stream_set_read_function(stream, ReadSource);
    opj_stream_set_seek_function(stream, SeekSource);
    opj_stream_set_skip_function(stream, SkipSource);
    return stream;
}

} // namespace

bool Decoder::Open(CJpxMemorySource& source, OPJ_CODEC_FORMAT format, Tolerance tolerance)
{
    const LibraryHeap::Use use(m_heap);
    m_stream = OpenStream(source);
    m_codec = opj_create_decompress(format);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!opj_setup_decoder(m_codec, &parameters) ||
        !opj_decoder_set_strict_mode(m_codec, tolerance == Tolerance::Strict) ||
        !opj_read_header(m_stream, m_codec, &m_image))
        return false;
    m_left = m_image->x0;
    m_right = m_image->x1;
    return true;
}

bool Decoder::DecodeImage()
{
    const LibraryHeap::Use use(m_heap);
    return opj_decode(m_codec, m_stream, m_image);
}

bool Decoder::DecodeRows(uint32_t top, uint32_t bottom)
{
    const LibraryHeap::Use use(m_heap);
    // Rows are canvas coordinates: if the image starts at y0 = 100, its first ten rows are 100 up
    // to 110.
    return opj_set_decode_area(m_codec, m_image, static_cast<OPJ_INT32>(m_left), static_cast<OPJ_INT32>(top),
                               static_cast<OPJ_INT32>(m_right), static_cast<OPJ_INT32>(bottom)) &&
           opj_decode(m_codec, m_stream, m_image);
}

uint32_t Decoder::TileCount()
{
    const opj_codestream_info_v2_t& codestream = QueryCodestream();
    return codestream.tw * codestream.th;
}

// opj_get_decoded_tile would be simpler, but refuses a tile in which a sub-sampled component has no sample.
std::optional<Tile> Decoder::DecodeNextTile()
{
    const LibraryHeap::Use use(m_heap);
    Tile tile;
    OPJ_UINT32 size = 0;
    OPJ_INT32 edge = 0;
    OPJ_UINT32 components = 0;
    OPJ_BOOL found = OPJ_FALSE;
    // The tile's four bounds are not needed and all land in `edge`. Both a failure and the end of
    // the tiles give nothing.
    if (!opj_read_tile_header(m_codec, m_stream, &tile.index, &size, &edge, &edge, &edge, &edge, &components, &found) ||
        !found)
        return std::nullopt;
    // A tile of no bytes still gets a buffer of one, while the decoder is told the true size.
    if (!tile.samples.Resize(std::max(size, 1u)))
        throw std::bad_alloc();
    if (!opj_decode_tile_data(m_codec, tile.index, tile.samples.Data(), size, m_stream))
        return std::nullopt;
    return tile;
}

const opj_codestream_info_v2_t& Decoder::QueryCodestream()
{
    const LibraryHeap::Use use(m_heap);
    // The library allocates this description anew on each call, so the heap must be in use here
    // too.
    return *opj_get_cstr_info(m_codec);
}

} // namespace openjpeg
