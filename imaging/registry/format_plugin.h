// The records through which a format module offers its formats to the registry. A module never sees a page object:
// it gets page information blocks, streams and progress records, and answers result codes.
#pragma once

#include "foundation/streams/stream.h"
#include "imaging/page_info.h"
#include "imaging/page_ops.h"
#include "imaging/pixels/options.h"
#include "imaging/properties/param_table.h"
#include "imaging/results.h"

// Candidates are tried in this order. Any other value counts as NoMatch.
enum class ProbeVerdict : uint32_t
{
    Match = 1,
    WeakMatch = 2,
    Possible = 3,
    NoMatch = 4,
};

enum class CoderMode : uint32_t
{
    Read = 1,
    Write = 2,
};

// The decoder or encoder that a format's create slot makes; its type is the format's own.
using CoderHandle = void*;

// Delivers the rows of a page that is being written, top row first, in the format that prepareWrite asked for.
struct RowSource
{
    ResultCode (*read)(uint8_t* row, void* value) = nullptr; // fills exactly the bytes of one row
    void* value = nullptr;

    ResultCode operator()(uint8_t* row) const { return read(row, value); }
};

// What prepareWrite may answer for a page: that its rows are to be taken from the page's frame buffer, or that the
// format holds no more pages.
inline constexpr ResultCode kWriterReadsFrame = kImgCodes.Success(0xFFFF);
inline constexpr ResultCode kPageNotWritten = kImgCodes.Warning(0xFFFE);

// The pages of one call. Other spans of the same call have one element for each.
using PageInfos = std::span<PageInfo* const>;

// A slot that the format does not offer is null.
struct FormatCoderTable
{
    uint32_t size = sizeof(FormatCoderTable);

    // The stream is at 0 before probe and before open.
    ProbeVerdict (*probe)(CStream& stream) = nullptr;
    ResultCode (*create)(CoderMode mode, CoderHandle& handle) = nullptr;
    ResultCode (*release)(CoderHandle handle) = nullptr;
    ResultCode (*open)(CoderHandle handle, CStream& stream, uint32_t& pageCount) = nullptr;

    // Fills format, header, palette and properties, without decoding. The registry gives grey pages their palette.
    ResultCode (*pageInfo)(CoderHandle handle, uint32_t page, CStream& stream, PageInfo& info) = nullptr;

    // Decodes into info.frame, which exists and is zeroed. It may be file-backed: a lock is then a copy, and a
    // write-only lock does not hold the stored pixels.
    ResultCode (*readPage)(CoderHandle handle, uint32_t page, CStream& stream, PageInfo& info, PageOpList& ops,
                           ProgressRecord& progress) = nullptr;

    // For formats that cannot decode one page alone. Pages whose information failed are missing from `infos`, so a
    // page's index in the file is its decodeState. After a failure the reader keeps the pages whose decodeState the
    // slot has set to kPageDecoded.
    ResultCode (*readAllPages)(CoderHandle handle, CStream& stream, PageInfos infos, std::span<PageOpList> ops,
                               ProgressRecord& progress) = nullptr;

    // Reads the writer's parameters from each page's properties, and rewrites its format, colour count and palette to
    // what the page must be converted to; `options` receives what the pixel converter is to be told.
    ResultCode (*prepareWrite)(PageInfos infos, std::span<PageOpList> options, std::span<ResultCode> results) = nullptr;
    ResultCode (*writePage)(CoderHandle handle, CStream& stream, PageInfos infos, std::span<const RowSource> rows,
                            ProgressRecord& progress) = nullptr;

    // These edit a multi-page file in place.
    ResultCode (*insertPages)(CoderHandle handle, uint32_t index, CStream& stream, PageInfos infos,
                              std::span<const RowSource> rows, ProgressRecord& progress) = nullptr;
    ResultCode (*deletePages)(CoderHandle handle, int32_t first, uint32_t count, CStream& stream,
                              ProgressRecord& progress) = nullptr;
    ResultCode (*movePages)(CoderHandle handle, int32_t first, uint32_t count, uint32_t target, CStream& stream,
                            ProgressRecord& progress) = nullptr;
};

// The registry computes these from the slots; a module may preset MultiPage.
enum class FormatFlags : uint32_t
{
    None = 0,
    Readable = 0x10,
    Writable = 0x20,
    Vector = 0x100,
    DeletesPages = 0x100000,
    MovesPages = 0x200000,
    InsertsPages = 0x400000,
    MultiPage = 0x800000,
};
DEFINE_FLAG_OPERATORS(FormatFlags)

// The image type that the writer produces for a page of the format.
struct WriteType
{
    PixelFormat format;
    ImageType type;
};

struct TypeSubstitution
{
    ImageType notOffered;
    ImageType writtenInstead;
};

struct FormatDescriptor
{
    uint32_t size = sizeof(FormatDescriptor);
    uint32_t id = 0; // FourCcBe
    FormatFlags flags = FormatFlags::None;
    const wchar_t* longName = nullptr;
    const wchar_t* fileMask = nullptr; // patterns separated by ";"
    const wchar_t* shortName = nullptr;
    const wchar_t* mimeType = nullptr;
    std::span<const WriteType> writeTypes = {};
    std::span<const TypeSubstitution> substitutions = {};
    ImageType writeImageType = ImageType::None; // None without a writer
    DescribeParamsFunction describeParams = nullptr;
};

// What a page of a vector format calls where a raster page works on pixels. Raster formats leave every slot null.
struct VectorHandlerTable
{
    using Render = ResultCode (*)(const PageInfo& picture, PageInfo& target, Colour background,
                                  ProgressRecord& progress);

    uint32_t size = sizeof(VectorHandlerTable);
    ResultCode (*release)(PageInfo& picture) = nullptr;
    ResultCode (*copy)(const PageInfo& source, PageInfo& destination) = nullptr;
    ResultCode (*resize)(PageInfo& picture, uint32_t width, uint32_t height, ResizeFilter filter) = nullptr;
    ResultCode (*getCopy)(const PageInfo& picture, void*& handle) = nullptr;
    ResultCode (*reserved)() = nullptr;
    Render renderOpaque = nullptr; // into Gray or Bgr24
    Render renderAlpha = nullptr;  // into GrayAlpha or Bgra32
    ResultCode (*draw)(const PageInfo& picture, void* dc, const Rect& destination, const SubPixelRect& source,
                       DrawFlags flags) = nullptr;
    Render renderMono = nullptr;
};

inline constexpr uint32_t kPluginInterfaceVersion = 0x30001;

// Fills the records of one of the module's formats. Any of them may be null.
using FormatEnumerator = ResultCode (*)(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                        VectorHandlerTable* handler);

struct FormatPluginInfo
{
    uint32_t size = sizeof(FormatPluginInfo);
    uint32_t version = 0;
    uint32_t formatCount = 0;
    const wchar_t* name = nullptr;
    void* library = nullptr; // an HMODULE that the registry frees when it unloads; null for a built-in module
    ResultCode (*load)(FormatPluginInfo& info) = nullptr;
    ResultCode (*unload)(FormatPluginInfo& info) = nullptr;
    FormatEnumerator enumerate = nullptr;
};

using PluginInfoFunction = ResultCode (*)(FormatPluginInfo* info);

static_assert(sizeof(void*) != 4 ||
              (sizeof(FormatDescriptor) == 52 && sizeof(FormatCoderTable) == 52 && sizeof(VectorHandlerTable) == 40));
