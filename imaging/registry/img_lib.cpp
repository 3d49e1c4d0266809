#include "imaging/registry/img_lib.h"

#include "foundation/system/file.h"
#include "foundation/system/library.h"
#include "imaging/colour/palette.h"
#include "imaging/formats/bmp/bmp_format.h"
#include "imaging/formats/metafile/metafile_formats.h"
#include "imaging/pixels/alpha.h"

namespace
{

CImgLib g_registry;

ResultCode RegisterFormat(CImgLib& registry, FormatEnumerator enumerate, uint32_t index)
{
    Owned<RegisteredFormat> format = MakeOwned<RegisteredFormat>();
    if (!format)
        return kImgOutOfMemory;
    RETURN_IF_FAILED(enumerate(index, &format->descriptor, &format->coder, &format->handler));
    RETURN_IF_FAILED(ImgLib_CheckFormat(format->descriptor, format->coder, format->handler));
    if (!registry.formats.Append(format.get()))
        return kImgOutOfMemory;
    format.release();
    return kOk;
}

bool IsWritable(const FormatDescriptor& descriptor, const FormatCoderTable& coder)
{
    const ImageType type = descriptor.writeImageType;
    const bool knownType =
        (type >= ImageType::BlackWhite && type <= ImageType::HighColourAlpha) || type == ImageType::Vector;
    return knownType && coder.prepareWrite && (coder.writePage || coder.insertPages);
}

} // namespace

CImgLib& ImgLib()
{
    return g_registry;
}

void ImgLib_Construct(CImgLib& registry)
{
    BuildAlphaTables();
    ColorDist_InitTables();

    // Without the folder only very large pages fail, and they say so.
    registry.storage = {};
    static_cast<void>(GetTempFolder(registry.storage.tempFolder));

    ImgLib_RegisterModule(registry, BmpFormat_GetInfo);
    ImgLib_RegisterModule(registry, MetafileFormats_GetInfo);
}

void ImgLib_Unload(CImgLib& registry)
{
    for (FormatPluginInfo& module : registry.modules)
    {
        if (module.unload)
            static_cast<void>(module.unload(module));
        if (module.library)
            ReleaseLibrary(module.library);
    }
    for (RegisteredFormat* format : registry.formats)
        delete format;
    registry.modules.Clear();
    registry.formats.Clear();
}

void ImgLib_Destroy(CImgLib& registry)
{
    ImgLib_Unload(registry);
    registry.storage.tempFolder.Free();
    registry.modules.Free();
    registry.formats.Free();
}

bool ImgLib_RegisterModule(CImgLib& registry, PluginInfoFunction getInfo)
{
    FormatPluginInfo module;
    if (!getInfo || Failed(getInfo(&module)) || module.version < kPluginInterfaceVersion || module.formatCount == 0 ||
        !module.enumerate)
        return false;

    // The room comes first, so that a module that has been loaded is always unloaded.
    if (!registry.modules.Reserve(registry.modules.Count() + 1) || (module.load && Failed(module.load(module))))
        return false;
    for (uint32_t index = 0; index < module.formatCount; ++index)
        static_cast<void>(RegisterFormat(registry, module.enumerate, index));
    return registry.modules.Append(module);
}

ResultCode ImgLib_CheckFormat(FormatDescriptor& descriptor, const FormatCoderTable& coder,
                              const VectorHandlerTable& handler)
{
    const bool readable = coder.readPage || coder.readAllPages;
    const bool writable = IsWritable(descriptor, coder);
    if (!descriptor.describeParams || (!readable && !writable) || !handler.release != !handler.copy)
        return kImgInternalError;

    const auto set = [&descriptor](FormatFlags flag, bool on) {
        descriptor.flags = on ? descriptor.flags | flag : descriptor.flags & ~flag;
    };
    set(FormatFlags::Readable, readable);
    set(FormatFlags::Writable, writable);
    set(FormatFlags::Vector, handler.release);
    set(FormatFlags::InsertsPages, coder.insertPages && writable);
    set(FormatFlags::DeletesPages, coder.deletePages);
    set(FormatFlags::MovesPages, coder.movePages);
    if (coder.readAllPages || coder.insertPages || coder.deletePages || coder.movePages)
        descriptor.flags |= FormatFlags::MultiPage;
    return kOk;
}

const RegisteredFormat* ImgLib_FindFormat(const CImgLib& registry, uint32_t id)
{
    for (const RegisteredFormat* format : registry.formats)
    {
        if (format->descriptor.id == id)
            return format;
    }
    return nullptr;
}
