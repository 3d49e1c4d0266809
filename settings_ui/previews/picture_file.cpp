/*
 * Loads the first page of a picture file and brings a picture to raster form at a given size. A
 * failed reduction can leave the picture converted but not resized, so callers drop it then.
 */
#include "settings_ui/previews/picture_file.h"

#include "imaging/page/page_api.h"
#include "imaging/registry/image_file.h"
#include "imaging/results.h"
#include "ui/drawing/resource_image.h"

OwnedPage LoadFirstPicture(const wchar_t* path)
{
    CImageFile reader;
    OwnedPage picture;
    if (TextView(path).empty() || Failed(ImgFile_OpenFile(&reader, path, OpenFlags::LeaveUndecoded)) ||
        Failed(ImgFile_Load(&reader, 0)) || Failed(ImgFile_DetachPage(&reader, 0, picture)) ||
        HasNoPixels(picture->info.Bounds()))
        return nullptr;
    return picture;
}

ResultCode ReduceToRaster(CImagePage& picture, SIZE size)
{
    const auto resize = [=](PageOrFormat subject) { return Page_Resize(subject, size.cx, size.cy, ResizeFilter::Box); };

    PixelFormat format = picture.info.format;
    // Resized while still a vector, so that the conversion produces pixels at the final size.
    if (format == PixelFormat::Vector)
    {
        RETURN_IF_FAILED(resize(&picture));
        return Page_Convert(&picture, PixelFormat::Bgra32);
    }
    const SIZE present = PictureSize(picture);
    if (present.cx == size.cx && present.cy == size.cy)
        return kOk;
    // Asks with the format alone first; if that cannot be resized, format then holds the one to
    // convert to.
    if (resize(&format) == kImgConversionNeeded)
        RETURN_IF_FAILED(Page_Convert(&picture, format));
    return resize(&picture);
}
