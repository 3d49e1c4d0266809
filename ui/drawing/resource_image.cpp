#include "ui/drawing/resource_image.h"

#include "imaging/registry/image_file.h"
#include "ui/helpers/resource_data.h"

OwnedPage LoadResourceImage(HMODULE module, int id, const wchar_t* type)
{
    const ByteSpan contents = GetResourceData(module, id, type);
    CImageFile reader;
    OwnedPage page;
    if (contents.empty() || Failed(ImgFile_OpenMemory(&reader, contents)) || Failed(ImgFile_Load(&reader, 0)) ||
        Failed(ImgFile_DetachPage(&reader, 0, page)))
        return nullptr;
    return page;
}
