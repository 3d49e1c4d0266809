// Finding the format of a stream, and making its undecoded pages.
#include "foundation/checked.h"
#include "imaging/registry/image_file.h"
#include "imaging/registry/img_lib.h"

namespace
{

constexpr ProbeVerdict kVerdictsToTry[] = {ProbeVerdict::Match, ProbeVerdict::WeakMatch, ProbeVerdict::Possible};

// Gives one verdict for each format of the registry.
ResultCode ProbeAll(const CImgLib& registry, CStream& stream, CArray<ProbeVerdict>& verdicts)
{
    if (!verdicts.InsertAt(0, ProbeVerdict::NoMatch, registry.formats.Count()))
        return kImgOutOfMemory;

    // A probe that cannot read may answer the stream's code, which then explains a failing seek best.
    ResultCode lastAnswer = kOk;
    for (uint32_t i = 0; i < verdicts.Count(); ++i)
    {
        const RegisteredFormat& format = *registry.formats[i];
        if (!HasFlag(format.descriptor.flags, FormatFlags::Readable) || !format.coder.probe)
            continue;
        if (const StreamResult sought = stream.SeekTo(0); Failed(sought))
            return Failed(lastAnswer) ? lastAnswer : sought.Code();
        verdicts[i] = format.coder.probe(stream);
        lastAnswer = ResultCode{ToUnderlying(verdicts[i])};
    }
    return kOk;
}

bool IsCriticalFailure(ResultCode code)
{
    return SeverityOf(code) == Severity::Error && NumberOf(code) == NumberOf(kIoCriticalFailure) &&
           FacilityOf(code) != Facility::OperatingSystem;
}

// The sizes come from the file.
bool IsUsable(const PageInfo& info)
{
    if (HasNoPixels(info.Bounds()))
        return false;
    if (info.format == PixelFormat::Vector)
        return true;
    return IsRaster(info.format) && info.header.biBitCount == BitsPerPixel(info.format) &&
           RoundUp(PackedBytes(info.Width(), info.header.biBitCount), kRowAlignment) <= INT32_MAX;
}

// A page that the format cannot describe is left out. A failure ends the whole search.
ResultCode AddPage(const RegisteredFormat& format, CStream& stream, uint32_t index, CImageFile& reader)
{
    OwnedPage page(new CImagePage);
    if (!page || !reader.pages.Reserve(reader.pages.Count() + 1))
        return kImgOutOfMemory;
    PageInfo& info = page->info;
    page->handler = &format.handler;
    info.decodeState = static_cast<int32_t>(index);

    const ResultCode described = format.coder.pageInfo(reader.handle, index, stream, info);
    if (IsCriticalFailure(described) || IsOutOfMemory(described))
        return described;
    if (Failed(described) || !IsUsable(info))
        return kOk;

    info.decodeState = static_cast<int32_t>(index);
    info.header.biClrUsed = std::min(info.header.biClrUsed, PaletteCapacity(info.format));
    info.SetGrayRampIfGray();
    page->owner = &reader;
    return reader.pages.Append(page.release()) ? kOk : kImgOutOfMemory;
}

// Leaves the reader without pages when the stream is not of this format after all.
ResultCode TryFormat(const RegisteredFormat& format, CStream& stream, CImageFile& reader)
{
    RETURN_IF_FAILED(stream.SeekTo(0));
    CoderHandle handle = nullptr;
    uint32_t pageCount = 0;
    ResultCode opened = format.coder.create(CoderMode::Read, handle);
    if (Succeeded(opened))
    {
        reader.handle = handle;
        reader.coder = &format.coder;
        opened = format.coder.open(handle, stream, pageCount);
    }

    // Exhausted memory says nothing about the file.
    if (Failed(opened))
        return IsOutOfMemory(opened) ? opened : kOk;
    for (uint32_t index = 0; index < pageCount; ++index)
        RETURN_IF_FAILED(AddPage(format, stream, index, reader));
    return kOk;
}

} // namespace

ResultCode ImgLib_OpenImage(const CImgLib& registry, CStream& stream, CImageFile& reader)
{
    CArray<ProbeVerdict> verdicts;
    RETURN_IF_FAILED(ProbeAll(registry, stream, verdicts));
    ImgFile_DropContents(reader);

    for (const ProbeVerdict wanted : kVerdictsToTry)
    {
        for (uint32_t index = 0; index < verdicts.Count(); ++index)
        {
            if (verdicts[index] != wanted)
                continue;
            const ResultCode result = TryFormat(*registry.formats[index], stream, reader);
            if (Succeeded(result) && !reader.pages.IsEmpty())
                return ResultCode{index};
            ImgFile_DropContents(reader);
            RETURN_IF_FAILED(result);
        }
    }
    return kImgInvalidFileFormat;
}
