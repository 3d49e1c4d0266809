/*
 * Edits TIFF files held in memory streams through the coder's insert, move and delete calls, and
 * checks the page order that results. Editor keeps one coder handle on one stream, so each edit
 * starts from what the edit before it left there. Its Stored method reads the order twice, with
 * the ordinary reader and with LinkWalker, which follows the raw links, and the two must agree.
 * Other cases make a write fail, cancel an edit, or open files whose links are damaged.
 */
#include "imaging/formats/tiff/results.h"
#include "imaging/formats/tiff/tiff_keys.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"
#include "tests/support/streams.h"

#include <set>

namespace
{

// The pages of these tests are told apart by their widths.
using Widths = std::vector<uint32_t>;

// The widths of the pages in the order that the links of the file give, read without the plug-in, which would cut a
// loop or a link into nothing. A 0 marks where the links went wrong.
class LinkWalker
{
public:
    // The first byte of the header gives the byte order, 'M' for big-endian. The file is held by
    // reference and must outlive the walker.
    explicit LinkWalker(const test::Bytes& file) : m_file(file), m_bigEndian(file.at(0) == 'M') {}

    Widths Walk()
    {
        // Bytes 4 to 7 of the header hold the offset of the first directory.
        WalkChain(Read<uint32_t>(4));
        return m_widths;
    }

private:
    template <typename T>
    T Read(size_t at) const
    {
        REQUIRE(at + sizeof(T) <= m_file.size());
        return m_bigEndian ? LoadBe<T>(&m_file[at]) : LoadLe<T>(&m_file[at]);
    }

    // A value that fits the entry's field.
    uint32_t Value(size_t entry) const
    {
        constexpr uint16_t kShort = 3;
        // A 16-bit value sits in the first two bytes of the 4-byte field. Read as 32 bits in a
        // big-endian file, a width of 5 would come out as 0x00050000.
        return Read<uint16_t>(entry + 2) == kShort ? Read<uint16_t>(entry + 8) : Read<uint32_t>(entry + 8);
    }

    // Adds the width of a directory, then the pages of its child chain, then goes on to the next
    // directory, so children come between their parent and its next sibling.
    void WalkChain(uint32_t offset)
    {
        constexpr uint16_t kImageWidth = 256;
        constexpr uint16_t kSubIfds = 330;
        // A directory is a 2-byte count, that many 12-byte entries and the link to the next: with
        // one entry at offset 8, the link lies at 8 + 2 + 12 = 22.
        for (; offset != 0; offset = Read<uint32_t>(offset + 2 + 12 * Read<uint16_t>(offset)))
        {
            // The visited set is shared by the nested calls, so a child chain that leads back to a
            // parent is caught as well as a loop within one chain.
            if (!m_visited.insert(offset).second || offset >= m_file.size())
            {
                m_widths.push_back(0);
                return;
            }
            uint32_t child = 0;
            // An entry holds its tag at 0, its type at 2, its count at 4 and its value at 8. A
            // SubIFDs entry is followed if its count is 1, since a single offset fits in the value
            // field.
            for (uint16_t i = 0; i < Read<uint16_t>(offset); ++i)
            {
                const size_t entry = offset + 2 + 12 * i;
                if (Read<uint16_t>(entry) == kImageWidth)
                    m_widths.push_back(Value(entry));
                else if (Read<uint16_t>(entry) == kSubIfds && Read<uint32_t>(entry + 4) == 1)
                    child = Value(entry);
            }
            WalkChain(child);
        }
    }

    const test::Bytes& m_file;
    bool m_bigEndian;
    std::set<uint32_t> m_visited;
    Widths m_widths;
};

// Ties a TIFF coder handle opened for writing to a stream that the caller owns; the handle is
// taken in the constructor and released in the destructor.
class Editor
{
public:
    explicit Editor(CStream& stream) : m_stream(stream)
    {
        static_cast<void>(m_coder.create(CoderMode::Write, m_handle));
    }
    ~Editor() { static_cast<void>(m_coder.release(m_handle)); }

    ResultCode Insert(uint32_t index, const Widths& widths, ProgressRecord progress = {})
    {
        // Sized in full before the loop, because `infos` keeps pointers to the elements and a
        // later growth would leave them dangling.
        std::vector<PageInfo> pages(widths.size());
        std::vector<PageInfo*> infos;
        for (size_t i = 0; i < widths.size(); ++i)
        {
            pages[i].SetSize(widths[i], 2);
            pages[i].SetFormat(PixelFormat::Bgr24);
            infos.push_back(&pages[i]);
        }
        // The row source reports success without filling the row: the pages are known by width, so
        // their pixels do not matter.
        const std::vector<RowSource> rows(widths.size(), {[](uint8_t*, void*) { return kOk; }});
        return m_coder.insertPages(m_handle, index, m_stream, infos, rows, progress);
    }

    ResultCode Delete(int32_t first, uint32_t count)
    {
        return m_coder.deletePages(m_handle, first, count, m_stream, m_silent);
    }

    ResultCode Move(int32_t first, uint32_t count, uint32_t destination)
    {
        return m_coder.movePages(m_handle, first, count, destination, m_stream, m_silent);
    }

    ResultCode Open(uint32_t& pageCount) { return m_coder.open(m_handle, m_stream, pageCount); }

    // Read afresh from the file, where the links must give the same order.
    Widths Stored() const
    {
        const test::Bytes file = test::ContentsOf(m_stream);
        CImageFile reader;
        Widths widths;
        if (Succeeded(ImgFile_OpenBuffer(reader, file)))
        {
            for (const CImagePage* page : reader.pages)
                widths.push_back(page->info.Width());
        }
        // If the reader cannot open the file, `widths` stays empty and this check fails, unless
        // the links lead to no pages either.
        CHECK(LinkWalker(file).Walk() == widths);
        return widths;
    }

private:
    const FormatCoderTable& m_coder = ImgLib_FindFormat(ImgLib(), kFormatIdTiff)->coder;
    CStream& m_stream;
    CoderHandle m_handle = nullptr;
    ProgressRecord m_silent;
};

// Fails one write, and works again afterwards.
class HiccupStream : public CMemStream
{
public:
    StreamResult Write(const void* buffer, uint32_t count) override
    {
        // The count drops on each call, and the write that finds it at 0 fails. With 1, the first
        // write passes, the second fails and later ones pass again, so the coder can still put
        // things back.
        return writesLeft-- == 0 ? StreamResult(kIoWriteFault) : CMemStream::Write(buffer, count);
    }

    // How many writes pass before the one that fails; a negative count lets writes through.
    int32_t writesLeft = -1;
};

} // namespace

TEST_CASE("Pages are inserted, moved and deleted in place, in either byte order")
{
    for (const char* name : {"two_little.tif", "two_big.tif"})
    {
        const auto stream = test::MakeStream(test::ReadFixture(name));
        Editor editor(*stream);
        REQUIRE(editor.Insert(0, {3, 4, 5}) == kOk);
        REQUIRE(editor.Insert(5, {6}) == kOk);
        CHECK(editor.Stored() == Widths{3, 4, 5, 1, 2, 6});
        // The destination may not lie inside the moved range: pages 0 and 1 cannot go before page
        // 1. It may be the page just after them, which changes nothing.
        CHECK(editor.Move(0, 2, 1) == kTiffInvalidArgument);
        CHECK(editor.Move(0, 2, 2) == kOk);
        // A destination past the end means the end, giving 5 1 2 6 3 4. The next move takes -1 as
        // the last page and puts 4 at index 1.
        CHECK(editor.Move(0, 2, 99) == kOk);
        CHECK(editor.Move(-1, 1, 1) == kOk);
        CHECK(editor.Stored() == Widths{5, 4, 1, 2, 6, 3});
        CHECK(editor.Delete(6, 1) == kTiffInvalidPageNumber);
        CHECK(editor.Delete(0, 0) == kTiffInvalidArgument);
        CHECK(editor.Delete(1, 2) == kOk);
        // With -1 and a count of 2 the last two pages go, which turns 5 2 6 3 into 5 2.
        CHECK(editor.Delete(-1, 2) == kOk);
        CHECK(editor.Stored() == Widths{5, 2});
        CHECK(editor.Delete(0, 99) == kOk);
        // With no pages left, the header's first link must be 0. Zero reads the same in either
        // byte order, so LoadLe serves for both files.
        CHECK(LoadLe<uint32_t>(&test::ContentsOf(*stream)[4]) == 0);
        CHECK(editor.Insert(0, {7}) == kOk);
        CHECK(editor.Stored() == Widths{7});
    }
}

TEST_CASE("Every single edit of a file with SubIFDs gives the order that a list would have")
{
    const test::Bytes file = test::ReadFixture("nested.tif");
    const Widths original{1, 2, 3, 4, 5};
    for (int32_t first = 0; first < 5; ++first)
    {
        // A destination of -1 stands for deleting the page, and 5 for moving it to the end.
        for (int32_t destination = -1; destination <= 5; ++destination)
        {
            if (destination == first)
                continue;
            const auto stream = test::MakeStream(file);
            Editor editor(*stream);
            Widths expected = original;
            expected.erase(expected.begin() + first);
            // Destinations count positions before the page is taken out, so one beyond `first`
            // drops by one. Moving index 1 to 3 inserts at 2 in {1, 3, 4, 5}, which gives {1, 3,
            // 2, 4, 5}.
            if (destination >= 0)
                expected.insert(expected.begin() + destination - (destination > first), original[first]);
            CHECK((destination < 0 ? editor.Delete(first, 1) : editor.Move(first, 1, destination)) == kOk);
            CHECK(editor.Stored() == expected);
        }
    }
}

TEST_CASE("A failed edit leaves the old pages, and the handle usable")
{
    HiccupStream stream;
    REQUIRE_OK(stream.Create());
    Editor editor(stream);
    REQUIRE(editor.Insert(0, {1, 2, 3}) == kOk);
    CHECK(editor.Insert(0, {9}, test::CancellingProgress()) == kTiffAborted);
    for (int32_t write = 0; write < 3; ++write)
    {
        // The fault is set to the first, second and third write in turn, so a move has to survive
        // a stop at different stages.
        stream.writesLeft = write;
        CHECK(editor.Move(0, 1, 2) == kIoWriteFault);
        stream.writesLeft = write % 2;
        CHECK(editor.Insert(0, {9}) == kIoWriteFault);
        CHECK(editor.Stored() == Widths{1, 2, 3});
    }
    // The same handle is used after the faults, which shows that no half-made edit remains in its
    // state.
    CHECK(editor.Insert(1, {4}) == kOk);
    CHECK(editor.Stored() == Widths{1, 4, 2, 3});
}

TEST_CASE("A file that does not load is not written to")
{
    // A first link beyond the end of the file, a header of zeros, and a header cut off after its
    // byte order.
    for (const test::Bytes& file : {test::Bytes{'I', 'I', 42, 0, 99, 0, 0, 0}, test::Bytes(20), test::Bytes{'I', 'I'}})
    {
        const auto stream = test::MakeStream(file);
        CHECK(Failed(Editor(*stream).Insert(0, {1})));
        CHECK(test::ContentsOf(*stream) == file);
    }
}

TEST_CASE("Loops, broken links and long chains end")
{
    const struct
    {
        const char* name;
        uint32_t pages;
        ResultCode result;
    } cases[] = {
        {"loop.tif", 2, kOk},
        {"link_out.tif", 2, kTiffLinkOutOfFile},
        {"two_sub_ifds.tif", 1, kTiffSubDirectoryDamaged},
        {"chain.tif", 50000, kOk},
    };
    for (const auto& [name, pages, result] : cases)
    {
        const auto stream = test::MakeStream(test::ReadFixture(name));
        uint32_t count = 0;
        CHECK(Editor(*stream).Open(count) == result);
        // The count is compared even where Open reports damage, since the pages found before the
        // bad link still count.
        CHECK(count == pages);
    }

    const auto stream = test::MakeStream(test::ReadFixture("loop.tif"));
    Editor editor(*stream);
    // The edit must also break the loop: had a link still led back, LinkWalker would have added a
    // 0 and the check in Stored would fail.
    CHECK(editor.Delete(0, 1) == kOk);
    CHECK(editor.Stored() == Widths{2});
}
