// libpng, libjpeg-turbo, OpenJPEG, giflib and jbig2dec.
#include "bench/peers/picture.h"

#include <cstdio>

#include <gif_lib.h>
#include <jbig2.h>
#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>

namespace
{

// Sets no transforms, so the file has to be eight-bit RGB without interlacing to fit three bytes a
// pixel. The answer points into Picture::memory, which the next picture reuses.
Picture DecodePng(MemoryFile& file)
{
    png_struct* png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_info* info = png_create_info_struct(png);
    // libpng takes a plain function pointer, so the lambda captures nothing and finds the file
    // through the I/O pointer.
    png_set_read_fn(png, &file, [](png_struct* reader, png_byte* target, size_t count) {
        static_cast<MemoryFile*>(png_get_io_ptr(reader))->Read(target, count);
    });
    png_read_info(png, info);
    Picture picture(PictureKind::Colour, png_get_image_width(png, info), png_get_image_height(png, info));
    for (uint32_t y = 0; y < picture.height; ++y)
        png_read_row(png, picture.Row(y), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return picture;
}

// Our own decoder, which converts no colours, repeats subsampled components without smoothing them.
template <J_COLOR_SPACE kColours>
Picture DecodeJpeg(MemoryFile& file)
{
    jpeg_error_mgr errors;
    jpeg_decompress_struct jpeg;
    // Has to be set before the decompressor is created, since creating it can already report an
    // error.
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, file.bytes.data(), file.bytes.size());
    jpeg_read_header(&jpeg, TRUE);
    // Reading the header sets the defaults and starting fixes the choices, so both settings belong
    // between those calls. Without fancy upsampling, horizontally halved samples 100 and 200
    // become 100, 100, 200, 200.
    jpeg.out_color_space = kColours;
    jpeg.do_fancy_upsampling = kColours == JCS_RGB;
    jpeg_start_decompress(&jpeg);
    Picture picture(PictureKind::Colour, jpeg.output_width, jpeg.output_height);
    while (jpeg.output_scanline < picture.height)
    {
        uint8_t* row = picture.Row(jpeg.output_scanline);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_destroy_decompress(&jpeg);
    return picture;
}

// The planes hold 32-bit values, of which the cast keeps the low byte, so samples should be 0 to
// 255 and all three planes as large as the first. Planes {1, 2}, {3, 4} and {5, 6} give 1, 3, 5,
// 2, 4, 6.
Picture Interleave(const opj_image_t& image)
{
    Picture picture(PictureKind::Colour, image.comps[0].w, image.comps[0].h);
    const int32_t* const planes[] = {image.comps[0].data, image.comps[1].data, image.comps[2].data};
    uint8_t* target = picture.Row(0);
    for (size_t i = 0, count = size_t{picture.width} * picture.height; i < count; ++i)
    {
        for (const int32_t* plane : planes)
            *target++ = static_cast<uint8_t>(plane[i]);
    }
    return picture;
}

Picture DecodeJpeg2000(MemoryFile& file)
{
    opj_stream_t* stream = opj_stream_default_create(OPJ_TRUE);
    opj_stream_set_user_data(stream, &file, nullptr);
    opj_stream_set_user_data_length(stream, file.bytes.size());
    opj_stream_set_read_function(stream, [](void* target, size_t count, void* source) {
        const size_t read = static_cast<MemoryFile*>(source)->Read(target, count);
        // OpenJPEG takes SIZE_MAX, not 0, as the end of the stream.
        return read != 0 ? read : SIZE_MAX;
    });
    opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    opj_image_t* image = nullptr;
    // Each call builds on the one before: the header creates the image, and decoding fills its
    // planes. The first failure skips the rest.
    Require(opj_setup_decoder(codec, &parameters) && opj_read_header(stream, codec, &image) &&
                opj_decode(codec, stream, image),
            "OpenJPEG failed");
    Picture picture = Interleave(*image);
    opj_image_destroy(image);
    opj_destroy_codec(codec);
    opj_stream_destroy(stream);
    return picture;
}

// For comparing with a decoder that allocates its own output.
double LoadJpeg2000IntoNewMemory(const Request& request)
{
    // Assigning an empty vector gives the buffer back, as clear() would not. Load then finds
    // nothing to zero, and the new allocation falls inside the timed part.
    Picture::memory = Bytes();
    return Load<DecodeJpeg2000>(request);
}

// The indices are the result; colours are looked up only for the check.
double LoadGif(const Request& request)
{
    MemoryFile file{LoadInput(request)};
    GifFileType* gif = nullptr;
    // Static, so that later requests reuse memory already touched; it is zeroed before the clock
    // starts.
    static Bytes indices;
    std::ranges::fill(indices, 0);
    const double seconds = Measure([&] {
        const auto read = [](GifFileType* reader, GifByteType* target, int count) {
            return static_cast<int>(static_cast<MemoryFile*>(reader->UserData)->Read(target, count));
        };
        gif = DGifOpen(&file, read, nullptr);
        GifRecordType record;
        Require(gif && DGifGetRecordType(gif, &record) && DGifGetImageDesc(gif), "giflib found no picture");
        indices.resize(gif->SWidth * gif->SHeight);
        // One call fetches all rows as a single line, so the picture has to fill the logical
        // screen: 4 by 3 asks for 12 indices.
        Require(DGifGetLine(gif, indices.data(), static_cast<int>(indices.size())), "giflib failed");
    });
    Bytes pixels;
    for (int i = 0; !request.output.empty() && i < gif->SWidth * gif->SHeight; ++i)
    {
        const GifColorType colour = gif->SColorMap->Colors[indices[i]];
        pixels.insert(pixels.end(), {colour.Red, colour.Green, colour.Blue});
    }
    SavePicture(request, PictureKind::Colour, gif->SWidth, gif->SHeight, pixels);
    DGifCloseFile(gif, nullptr);
    return seconds;
}

double LoadJbig2(const Request& request)
{
    const Bytes file = LoadInput(request);
    Jbig2Ctx* context = nullptr;
    Jbig2Image* page = nullptr;
    const double seconds = Measure([&] {
        context = jbig2_ctx_new(nullptr, Jbig2Options{}, nullptr, nullptr, nullptr);
        Require(jbig2_data_in(context, file.data(), file.size()) == 0, "jbig2dec failed");
        page = jbig2_page_out(context);
    });
    Require(page, "jbig2dec gave no page");
    // The stride counts bytes and matches rows without padding: 10 pixels take 2 bytes.
    SavePicture(request, PictureKind::Bilevel, page->width, page->height, {page->data, page->stride * page->height});
    jbig2_release_page(context, page);
    jbig2_ctx_free(context);
    return seconds;
}

// Its constructor registers the works during static initialisation, and ServeRequests finds them
// by name. A name has to be unique in the program, since insert keeps the first.
const Works kWorks{
    {"png", Load<DecodePng>},
    {"jpeg", Load<DecodeJpeg<JCS_RGB>>},
    {"jpeg-components", Load<DecodeJpeg<JCS_YCbCr>>},
    {"jpeg2000", Load<DecodeJpeg2000>},
    {"jpeg2000-new-memory", LoadJpeg2000IntoNewMemory},
    {"gif", LoadGif},
    {"jbig2", LoadJbig2},
};

} // namespace
