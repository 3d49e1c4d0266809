// ImageMagick's colour reduction, which like ours chooses the colours with an octree and then maps the pixels while it
// diffuses their errors, in one pass.
#include "bench/peers/picture.h"

#include <magick/MagickCore.h>

namespace
{

using MagickImage = std::unique_ptr<Image, decltype(&DestroyImage)>;

// As the peers run single-threaded.
void StartMagick()
{
    static const bool started = [] {
        MagickCoreGenesis(nullptr, MagickFalse);
        return SetMagickResourceLimit(ThreadResource, 1) == MagickTrue;
    }();
    Require(started, "ImageMagick could not be kept to one thread");
}

MagickImage ReadPicture(const std::string& path)
{
    const std::unique_ptr<ImageInfo, decltype(&DestroyImageInfo)> info(AcquireImageInfo(), DestroyImageInfo);
    const std::unique_ptr<ExceptionInfo, decltype(&DestroyExceptionInfo)> exception(AcquireExceptionInfo(),
                                                                                    DestroyExceptionInfo);
    path.copy(info->filename, MaxTextExtent - 1);
    MagickImage image(ReadImage(info.get(), exception.get()), DestroyImage);
    Require(image != nullptr, "ImageMagick could not read the picture");
    return image;
}

void SaveColours(const Request& request, Image& image)
{
    if (request.output.empty())
        return;
    Picture picture(PictureKind::Colour, static_cast<uint32_t>(image.columns), static_cast<uint32_t>(image.rows));
    Require(ExportImagePixels(&image, 0, 0, image.columns, image.rows, "RGB", CharPixel, picture.rows,
                              &image.exception) == MagickTrue,
            "ImageMagick could not give its pixels");
    SavePicture(request, picture.kind, picture.width, picture.height, {picture.rows, picture.Size()});
}

// To 256 colours, with an octree as deep as ours, and Floyd and Steinberg's diffusion as ours.
double ReduceColours(const Request& request)
{
    constexpr size_t kColours = 256;
    constexpr size_t kTreeDepth = 8;
    StartMagick();
    const MagickImage image = ReadPicture(request.input);
    QuantizeInfo options;
    GetQuantizeInfo(&options);
    options.number_colors = kColours;
    options.tree_depth = kTreeDepth;
    options.dither = MagickTrue;
    options.dither_method = FloydSteinbergDitherMethod;
    const double seconds = Measure([&] {
        Require(QuantizeImage(&options, image.get()) == MagickTrue, "ImageMagick could not reduce the colours");
    });
    SaveColours(request, *image);
    return seconds;
}

const Works kWorks{{"colours", ReduceColours}};

} // namespace
