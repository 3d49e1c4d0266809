#include "codecs/jpeg2000/openjpeg/library.h"

namespace openjpeg
{
namespace
{

constexpr auto kEndOfStream = static_cast<OPJ_SIZE_T>(-1);

OPJ_SIZE_T ReadSource(void* buffer, OPJ_SIZE_T count, void* user)
{
    const auto wanted = static_cast<int32_t>(std::min<OPJ_SIZE_T>(count, INT32_MAX));
    const int32_t read = static_cast<CJpxMemorySource*>(user)->Read(static_cast<uint8_t*>(buffer), wanted);
    return read > 0 ? static_cast<OPJ_SIZE_T>(read) : kEndOfStream;
}

OPJ_BOOL SeekSource(OPJ_OFF_T position, void* user)
{
    auto& source = *static_cast<CJpxMemorySource*>(user);
    source.Seek(position);
    return source.GetPosition() == position;
}

OPJ_OFF_T SkipSource(OPJ_OFF_T count, void* user)
{
    return SeekSource(static_cast<CJpxMemorySource*>(user)->GetPosition() + count, user) ? count : -1;
}

Stream OpenStream(CJpxMemorySource& source)
{
    Stream stream(opj_stream_create(kStreamBufferSize, OPJ_STREAM_READ));
    if (!stream)
        return nullptr;
    source.Seek(0);
    opj_stream_set_user_data(stream.get(), &source, nullptr);
    opj_stream_set_user_data_length(stream.get(), static_cast<OPJ_UINT64>(source.GetLength()));
    opj_stream_set_read_function(stream.get(), ReadSource);
    opj_stream_set_seek_function(stream.get(), SeekSource);
    opj_stream_set_skip_function(stream.get(), SkipSource);
    return stream;
}

} // namespace

bool Decoder::Open(CJpxMemorySource& source, OPJ_CODEC_FORMAT format, Tolerance tolerance)
{
    const MemoryWatch memory;
    stream = OpenStream(source);
    codec.reset(opj_create_decompress(format));
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    if (!stream || !codec || !opj_setup_decoder(codec.get(), &parameters) ||
        !opj_decoder_set_strict_mode(codec.get(), tolerance == Tolerance::Strict))
        return false;

    opj_image_t* header = nullptr;
    const bool read = opj_read_header(stream.get(), codec.get(), &header);
    image.reset(header);
    return read && image && !memory.RanOut();
}

} // namespace openjpeg
