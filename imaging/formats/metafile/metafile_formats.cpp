/*
 * Describes three metafile formats in one table and fills the registry's records from the entry
 * that an index selects. Asking for a page's information already reads the whole file and builds
 * the picture, so the coder object is empty and reading the page just succeeds. The formats differ
 * in names, parameters, probe and loader, and share the rest.
 */
#include "imaging/formats/metafile/metafile_formats.h"

#include "imaging/formats/metafile/metafile_loaders.h"
#include "imaging/formats/metafile/metafile_picture.h"
#include "imaging/registry/module_support.h"

namespace
{

// The decltype members keep the function types equal to the slots of the coder table they are
// copied to.
struct MetafileKind
{
    uint32_t id;
    const wchar_t* longName;
    const wchar_t* fileMask;
    const wchar_t* shortName;
    DescribeParamsFunction describeParams;
    decltype(FormatCoderTable::probe) probe;
    decltype(FormatCoderTable::pageInfo) pageInfo;
};

// The picture is loaded with the page's information, which leaves nothing to keep and nothing to read.
struct CNoState : CMemObject
{
    ResultCode Open(CStream&, uint32_t& pageCount)
    {
        pageCount = 1;
        return kOk;
    }

    ResultCode ReadPage(uint32_t, CStream&, PageInfo&, PageOpList&, ProgressRecord&) { return kOk; }
};

// The loader and the id are template arguments, so each format gets a plain function that fits the
// pageInfo slot.
template <auto Load, uint32_t Id>
ResultCode LoadPage(CoderHandle, uint32_t page, CStream& stream, PageInfo& info)
{
    if (page != 0)
        return kMetafileInvalidPageNumber;
    ByteBuffer file;
    if (!file.Resize(static_cast<uint64_t>(stream.GetSize())))
        return kMetafileOutOfMemory;
    // Reads from the start of the stream, wherever it stands.
    RETURN_IF_FAILED(stream.ReadAt(file.Data(), file.Count(), SeekOrigin::Begin, 0));
    RETURN_IF_FAILED(Load(file.Span(), info));
    // Set only after the loader has accepted the file.
    const bool described = PropList_SetAll(info.properties, {{kPropFormat, Id}, {kPropImageType, ImageType::Vector}});
    return described ? kOk : kMetafileOutOfMemory;
}

constexpr FormatParamEntry kEmfReaderParams[] = {TextParam(kPropDescription, L"Description")};

// The position in this table is the index that MetafileFormats_GetFormat takes, and its length is
// the count reported by MetafileFormats_GetInfo.
constexpr MetafileKind kKinds[] = {
    {kFormatIdWmf, L"Standard Windows metafile", L"*.wmf", L"WMF files", DescribeParams<kNoParams, kNoParams>,
     Wmf_Probe, LoadPage<Wmf_LoadPicture, kFormatIdWmf>},
    {kFormatIdApm, L"Placeable Aldus metafile", L"*.apm", L"AMF files", DescribeParams<kNoParams, kNoParams>, Apm_Probe,
     LoadPage<Apm_LoadPicture, kFormatIdApm>},
    {kFormatIdEmf, L"Enhanced Windows metafile", L"*.emf", L"EMF files", DescribeParams<kNoParams, kEmfReaderParams>,
     Emf_Probe, LoadPage<Emf_LoadPicture, kFormatIdEmf>},
};

} // namespace

ResultCode MetafileFormats_GetInfo(FormatPluginInfo* info)
{
    return FillPluginInfo(info, std::size(kKinds), MetafileFormats_GetFormat, kMetafileInvalidArgument);
}

ResultCode MetafileFormats_GetFormat(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder,
                                     VectorHandlerTable* handler)
{
    if (index >= std::size(kKinds))
        return kMetafileInvalidFormatIndex;
    const MetafileKind& kind = kKinds[index];
    const FormatDescriptor ownDescriptor{
        .id = kind.id,
        .longName = kind.longName,
        .fileMask = kind.fileMask,
        .shortName = kind.shortName,
        .mimeType = L"image/x-wmf",
        .describeParams = kind.describeParams,
    };
    // Creating, releasing and calling must all name the same state type, because the handle
    // carries no type.
    const FormatCoderTable ownCoder{
        .probe = kind.probe,
        .create = CreateCoder<CNoState, kMetafileOutOfMemory>,
        .release = ReleaseCoder<CNoState, kMetafileInvalidArgument>,
        .open = CoderSlot<&CNoState::Open, kMetafileInvalidArgument>::Call,
        .pageInfo = kind.pageInfo,
        .readPage = CoderSlot<&CNoState::ReadPage, kMetafileInvalidArgument>::Call,
    };
    RETURN_IF_FAILED(FillFormatRecords(ownDescriptor, ownCoder, descriptor, coder, kMetafileInvalidStructure));
    // The vector handler is the same for all three formats, and is filled only when the other
    // records were.
    return MetaPic_FillHandler(handler);
}
