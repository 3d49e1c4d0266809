/*
 * Drives the image file reader with made-up formats whose files spell out, letter by letter, how
 * each page behaves. A fixture swaps a registry that holds them into the library's place for the
 * length of a test, so opens go through the real probing and decoding. Each good page ends up as
 * high as its place in the file, from which PagesOf spells out which pages were kept, and in what
 * order. Further tests cover loading on demand, lack of memory, the filter string and the flags
 * derived from a format's slots.
 */
#include "foundation/system/file.h"
#include "imaging/registry/filter_string.h"
#include "imaging/registry/module_support.h"
#include "tests/support/allocations.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

namespace
{

// Two formats whose files are a script: "#1" (page by page) or "#A" (all at once), then one letter for each page:
// g is good, i has no information, z has no size, b is bad, and c is cancelled.
constexpr FacilityCodes kScriptCodes{Facility::FormatBase};
constexpr ResultCode kBadPage = kScriptCodes.Error(CommonCode::FileCorrupted);
constexpr ResultCode kCancelled = kScriptCodes.Error(CommonCode::Aborted);

struct CScriptedCoder : CMemObject
{
    // The two bytes that the probe recognised are skipped, and each byte after them is a page.
    // script holds eight letters, so a file can have at most eight pages.
    ResultCode Open(CStream& stream, uint32_t& pageCount)
    {
        pageCount = static_cast<uint32_t>(stream.GetSize() - 2);
        return stream.ReadAt(script, pageCount, SeekOrigin::Begin, 2).Code();
    }

    ResultCode Describe(uint32_t page, CStream&, PageInfo& info)
    {
        info.SetFormat(PixelFormat::Gray, 0);
        info.SetSize(script[page] == 'z' ? 0 : page + 1, 1);
        return script[page] == 'i' ? kBadPage : kOk;
    }

    // The operation turns the page's width, which tells its place in the file, into its height.
    ResultCode Read(uint32_t page, CStream&, PageInfo& info, PageOpList& ops, ProgressRecord&)
    {
        if (script[page] != 'g')
            return script[page] == 'c' ? kCancelled : kBadPage;
        // The third page is described as 3 by 1; marked as decoded and given the rotation, it
        // becomes 1 by 3, and PagesOf writes it as 3.
        info.decodeState = kPageDecoded;
        return ops.Append({PageOpCode::Rotate90}) ? kOk : kImgOutOfMemory;
    }

    // Before decoding, decodeState holds the page's index in the file, so pages dropped earlier do
    // not shift the letters. Read gets it by value, and may therefore overwrite it. The first page
    // that fails ends the run and leaves those before it decoded.
    ResultCode ReadAll(CStream& stream, PageInfos infos, std::span<PageOpList> ops, ProgressRecord& progress)
    {
        for (size_t i = 0; i < infos.size(); ++i)
            RETURN_IF_FAILED(Read(infos[i]->decodeState, stream, *infos[i], ops[i], progress));
        return kOk;
    }

    char script[8];
};

template <char Kind, ProbeVerdict Verdict>
ProbeVerdict Probe(CStream& stream)
{
    char start[2] = {};
    // A star matches both kinds, so that the two verdicts compete: the all-at-once format answers
    // WeakMatch and has to win over Possible.
    return Succeeded(stream.Read(start, 2)) && start[0] == '#' && (start[1] == Kind || start[1] == '*')
               ? Verdict
               : ProbeVerdict::NoMatch;
}

// The second of the three is refused, for having no description.
ResultCode Enumerate(uint32_t index, FormatDescriptor* descriptor, FormatCoderTable* coder, VectorHandlerTable*)
{
    *descriptor = {.id = index, .longName = index ? L"All" : L"One", .fileMask = index ? L"*.a;*.b" : L"*.o"};
    // Index 1 goes without, so of the three just 0 and 2 are registered.
    if (index != 1)
        descriptor->describeParams = DescribeParams<kNoParams, kNoParams>;
    *coder = {.probe = index ? Probe<'A', ProbeVerdict::WeakMatch> : Probe<'1', ProbeVerdict::Possible>,
              .create = CreateCoder<CScriptedCoder, kImgOutOfMemory>,
              .release = ReleaseCoder<CScriptedCoder, kImgInvalidArgument>,
              .open = CoderSlot<&CScriptedCoder::Open, kImgInvalidArgument>::Call,
              .pageInfo = CoderSlot<&CScriptedCoder::Describe, kImgInvalidArgument>::Call};
    if (index)
        coder->readAllPages = CoderSlot<&CScriptedCoder::ReadAll, kImgInvalidArgument>::Call;
    else
        coder->readPage = CoderSlot<&CScriptedCoder::Read, kImgInvalidArgument>::Call;
    return kOk;
}

// Puts a registry of BMP, the metafiles and the scripted formats in the place of the library's own.
class ScriptedFormats
{
public:
    // A successful open answers with the format's position: BMP is 0, the metafiles are 1 to 3,
    // and the two scripted formats follow.
    static constexpr ResultCode kPageByPage{4};
    static constexpr ResultCode kAllAtOnce{5};

    ScriptedFormats()
    {
        // The registry is built aside and swapped in once it is complete, so a failed registration
        // leaves the library's own in place.
        ImgLib_Construct(m_other);
        REQUIRE(ImgLib_RegisterModule(
            m_other, [](FormatPluginInfo* info) { return FillPluginInfo(info, 3, Enumerate, kImgInvalidArgument); }));
        std::swap(m_other, ImgLib());
    }

    ~ScriptedFormats()
    {
        // The library's own registry must be back before the scripted one, now in m_other, is
        // destroyed.
        std::swap(m_other, ImgLib());
        ImgLib_Destroy(m_other);
    }

private:
    CImgLib m_other;
};

// The place in the file, from 1, of each page; "u" for one that is undecoded.
std::string PagesOf(const CImageFile& reader)
{
    std::string pages;
    for (const CImagePage* page : reader.pages)
        pages += page->info.IsDecoded() ? static_cast<char>('0' + page->info.Height()) : 'u';
    return pages;
}

} // namespace

TEST_CASE_FIXTURE(ScriptedFormats, "An open keeps the pages that can be had")
{
    struct Case
    {
        std::string_view file;
        ResultCode answer;
        std::string pages;
        ResultCode lastResult;
    };
    // Pages without information or size are dropped without an error, so "#1igzg" keeps 2 and 4.
    // In "#1gbcg" the bad page sets lastResult, and the cancelled one stops decoding with a page
    // still undecoded. In "#Aggbg" the bad third page ends the run, so the good fourth is lost.
    const Case cases[] = {
        {"#1gbg", kPageByPage, "13", kBadPage},
        {"#1igzg", kPageByPage, "24", kOk},
        {"#1gbcg", kPageByPage, "1u", kBadPage},
        {"#1bb", kBadPage, "", kBadPage},
        {"#1iz", kImgInvalidFileFormat, "", kOk},
        {"#Agig", kAllAtOnce, "13", kOk},
        {"#Aggbg", kAllAtOnce, "12", kBadPage},
        {"#Abg", kBadPage, "", kBadPage},
        {"#*g", kAllAtOnce, "1", kOk},
        {"none", kImgInvalidFileFormat, "", kOk},
    };
    for (const Case& c : cases)
    {
        INFO(std::string(c.file));
        const test::LeakCheck leaks;
        CImageFile reader;
        CHECK(ImgFile_OpenMemory(&reader, AsBytes(c.file)) == c.answer);
        CHECK(PagesOf(reader) == c.pages);
        CHECK(reader.lastResult == c.lastResult);
        // The stream stays open just as long as a page is still to be decoded.
        CHECK((reader.stream != nullptr) == c.pages.ends_with('u'));
    }
}

TEST_CASE_FIXTURE(ScriptedFormats, "Pages are decoded on demand, and the file is closed after the last")
{
    const test::TempFolder folder;
    const std::wstring path = folder / L"pages";
    test::WriteWholeFile(path, AsBytes("#1ggg"));
    OwnedImageFile reader;
    REQUIRE_OK(ImgFile_Create(reader));
    REQUIRE_OK(ImgFile_OpenFile(reader.get(), path.c_str(), OpenFlags::LeaveUndecoded));
    CHECK(Page_Convert(reader->pages[0], PixelFormat::Bgr24) == kImgPageNotDecoded);
    CHECK(reader->pages[0]->info.palette[9] == GrayEntry(9));
    CHECK(ImgFile_OpenFile(reader.get(), path.c_str()) == kImgNotEmpty);
    CHECK(ImgFile_Load(reader.get(), 3) == kImgInvalidPageNumber);
    CHECK(ImgFile_Load(reader.get(), 1) == kOk);
    CHECK(Page_Release(reader->pages[1]) == kOk);
    // Giving back the page after the load leaves it in the reader, still decoded.
    CHECK(PagesOf(*reader) == "u2u");

    OwnedPage page;
    CHECK(ImgFile_DetachPage(reader.get(), -1, page) == kImgInvalidPageNumber);
    // Destroying the first page also takes it out of the reader, so index 1 now means the third
    // page of the file.
    Page_Destroy(reader->pages[0]);
    CHECK(ImgFile_DetachPage(reader.get(), 1, page) == kOk);
    CHECK(PagesOf(*reader) == "2");
    // With the last undecoded page detached the reader has closed the file, so it can be removed
    // while the reader lives.
    CHECK(RemoveFile(path.c_str()));
    reader.reset();
    CHECK(page->info.Height() == 3);
}

TEST_CASE_FIXTURE(ScriptedFormats, "An open that lacks memory says so")
{
    for (const std::string_view file : {"#1gg", "#Agg"})
    {
        test::ForEachFailingAllocation([&] {
            CImageFile reader;
            const ResultCode answer = ImgFile_OpenMemory(&reader, AsBytes(file));
            // The lack of memory may end the open or cost a page, and must show in one of the two
            // results unless both pages were read.
            CHECK((IsOutOfMemory(answer) || IsOutOfMemory(reader.lastResult) || PagesOf(reader) == "12"));
        });
    }
}

TEST_CASE_FIXTURE(ScriptedFormats, "The filter string lists the formats that the options leave")
{
    const auto filter = [](FilterOptions options) {
        // The first call, without a buffer, gives the size with all terminators; a buffer one
        // character shorter must be refused.
        std::wstring text(ToUInt32(ImgLib_BuildFilterString(ImgLib(), nullptr, 0, options, nullptr)), L'?');
        CHECK(ImgLib_BuildFilterString(ImgLib(), text.data(), text.size() - 1, options, nullptr) == kImgBufferTooSmall);
        CHECK(ToUInt32(ImgLib_BuildFilterString(ImgLib(), text.data(), text.size(), options, nullptr)) == text.size());
        std::ranges::replace(text, L'\0', L'|');
        return text;
    };
    CHECK(filter(FilterOptions::OnlyMultiPage) ==
          std::wstring(L"All supported files|*.a;*.b|Raster images|*.a;*.b|All|*.a;*.b|All files|*.*||"));
    CHECK(filter(FilterOptions::None)
              .starts_with(L"All supported files|*.bmp;*.dib;*.rle;*.wmf;*.apm;*.emf;*.o;*.a;*.b|"
                           L"Raster images|*.bmp;*.dib;*.rle;*.o;*.a;*.b|Vector images|*.wmf;*.apm;*.emf|BMP - "));
    // The one multi-page format is a raster format, so these options leave nothing to list.
    CHECK(ImgLib_BuildFilterString(ImgLib(), nullptr, 0, FilterOptions::NoRaster | FilterOptions::OnlyMultiPage,
                                   nullptr) == kImgInvalidArgument);
}

TEST_CASE("A format's flags follow from its slots")
{
    const RegisteredFormat& bmp = *ImgLib().formats[0];
    CHECK(bmp.descriptor.flags == (FormatFlags::Readable | FormatFlags::Writable));
    CHECK(ImgLib().formats[3]->descriptor.flags == (FormatFlags::Readable | FormatFlags::Vector));

    FormatDescriptor descriptor = bmp.descriptor;
    FormatCoderTable coder = bmp.coder;
    // Without this slot the format can no longer write, and the check must take the flag away from
    // the copied descriptor.
    coder.prepareWrite = nullptr;
    CHECK_OK(ImgLib_CheckFormat(descriptor, coder, {}));
    CHECK(descriptor.flags == FormatFlags::Readable);
    // A release slot alone, next to a raster coder, does not make a valid handler.
    CHECK(ImgLib_CheckFormat(descriptor, coder, {.release = ImgLib().formats[3]->handler.release}) ==
          kImgInternalError);
}
