// The format registry. It is filled while the library loads and only read afterwards, so any thread may use it.
#pragma once

#include "imaging/page/storage.h"
#include "imaging/registry/format_plugin.h"

struct CImageFile;

struct RegisteredFormat : CMemObject
{
    FormatDescriptor descriptor;
    FormatCoderTable coder;
    VectorHandlerTable handler;
};

struct CImgLib
{
    CArray<FormatPluginInfo> modules;
    CPtrArray<RegisteredFormat> formats; // owned; in the order in which they are probed and listed
    StorageSettings storage;             // what new pages take over
};

// The library's own registry.
CImgLib& ImgLib();

// Builds the tables of the pixel routines, and registers the BMP and metafile modules.
void ImgLib_Construct(CImgLib& registry);
void ImgLib_Unload(CImgLib& registry);
void ImgLib_Destroy(CImgLib& registry);

// False when the module is refused. A format that is refused is skipped, and the module stays.
bool ImgLib_RegisterModule(CImgLib& registry, PluginInfoFunction getInfo);

// Computes the descriptor's flags; fails for records that do not make a usable format.
ResultCode ImgLib_CheckFormat(FormatDescriptor& descriptor, const FormatCoderTable& coder,
                              const VectorHandlerTable& handler);

// Null when no format has the id.
const RegisteredFormat* ImgLib_FindFormat(const CImgLib& registry, uint32_t id);

// Identifies the stream's format, and gives the reader its decoder and undecoded pages. A success is the format's
// index, not kOk.
ResultCode ImgLib_OpenImage(const CImgLib& registry, CStream& stream, CImageFile& reader);
