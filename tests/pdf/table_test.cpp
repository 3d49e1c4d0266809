/*
 * Tests how a section keeps its entries in runs of consecutive numbers, and how an object's bytes
 * are found in the linked blocks of the block file. The two meet in the last test, where an
 * inserted entry points to a run laid out by hand, and replacing that entry frees the run.
 */
#include "tests/pdf/support.h"

using namespace test;

namespace
{

Owned<PdfCrossRefEntry> Entry(uint32_t number, int64_t position = 0)
{
    return MakeOwned<PdfCrossRefEntry>(number, PdfEntryType::InUse, position);
}

// Writes a run of the block file by hand, through the given blocks of its first view and any others.
void LayOutRun(PdfBlockFile& file, std::string_view data, std::vector<int64_t> blocks)
{
    const PdfBlockLayout& layout = file.Layout();
    // The end mark makes blocks[i + 1] valid for the last block too, and becomes its link.
    blocks.push_back(PdfBlockFile::kEndOfRun);
    for (size_t i = 0; i + 1 < blocks.size(); ++i)
    {
        REQUIRE_OK(file.MapView(blocks[i]));
        const int64_t offset = blocks[i] % layout.viewSize;
        std::ranges::copy(data.substr(i * layout.blockSize, layout.blockSize), file.View().Data() + offset);
        // The links stand at the start of the view, eight bytes for each block: with blocks of 256
        // bytes, the one at 9216 has index 36 and its link at 288.
        StoreLe<int64_t>(file.View().Data() + offset / layout.blockSize * sizeof(int64_t), blocks[i + 1]);
    }
}

int64_t HeaderWord(PdfBlockFile& file, uint32_t index)
{
    // This changes the current view, so a pointer into an earlier one must not be used afterwards.
    REQUIRE_OK(file.MapView(0));
    return LoadLe<int64_t>(file.View().Data() + index * sizeof(int64_t));
}

} // namespace

TEST_CASE("inserted entries join into runs, and a replaced one passes its holder on")
{
    PdfCrossRefSection section(nullptr, false);
    CHECK(section.FindRun(1) == -1);
    for (const uint32_t number : {6, 5, 1, 3})
        REQUIRE_OK(section.Insert(Entry(number)));
    // The runs are 1, 3 and 5 to 6. A number that is not found gives the complement of the index
    // where its run would go, so 4 gives ~2 and the empty section above gave ~0, or -1.
    CHECK(section.Runs().size() == 3);
    CHECK(section.FindRun(4) == ~2);
    CHECK_FALSE(section.IsRangeCovered(1, 7));
    section.older = MakeOwned<PdfCrossRefSection>(nullptr, false);
    for (const uint32_t number : {2, 4})
        REQUIRE_OK(section.older->Insert(Entry(number)));
    // The end is exclusive, as 7 is in neither section. The older one fills the gaps at 2 and 4.
    CHECK(section.IsRangeCovered(1, 7));

    const PdfObjectHolder* holder = section.GetEntry(3)->GetHolder();
    for (const uint32_t number : {2, 4, 3})
        REQUIRE_OK(section.Insert(Entry(number, 99)));
    CHECK(section.Runs().size() == 1);
    CHECK(section.maxObjectNumber == 6);
    CHECK(holder->entry->position == 99);
}

TEST_CASE("of appended entries with one number the last wins")
{
    PdfCrossRefSection section(nullptr, false);
    int64_t position = 0;
    // The positions run from 1 to 8, so the second 3 has 7 and the second 1 has 8. Sorted, the
    // numbers form the runs 0 to 4 and UINT32_MAX.
    for (const uint32_t number : {3u, 4u, UINT32_MAX, 0u, 1u, 2u, 3u, 1u})
        REQUIRE_OK(section.Append(Entry(number, ++position)));
    REQUIRE_OK(section.Normalize());
    CHECK(section.Runs().size() == 2);
    CHECK(section.GetEntry(3)->position == 7);
    CHECK(section.GetEntry(1)->position == 8);
    section.UpdateMaxNumber();
    // No number is left above UINT32_MAX.
    CHECK(section.AddEntry(PdfObjectRole::Ordinary) == nullptr);
}

TEST_CASE("an object is loaded from a run of the block file, which its entry frees")
{
    CPdfDocument document;
    REQUIRE_OK(document.InitNew());
    PdfBlockFile& file = document.State().blockFile;
    REQUIRE_OK(document.State().OpenBlockFile());
    REQUIRE(file.MappedSize() == 262144);
    // The mapped 262144 bytes make 1024 blocks of 256. Their links take 8192 bytes, or 32 blocks,
    // which leaves 992.
    const int64_t header[] = {8, 256, 8192, 8192, 992, 992};
    for (uint32_t i = 0; i < std::size(header); ++i)
        CHECK(HeaderWord(file, i) == header[i]);

    REQUIRE_OK(file.Grow());
    const std::string data = "start" + std::string(600, '.') + "end";
    // The 655 bytes of the object need three blocks. The run leads into the second view and back
    // to a lower offset, so reading cannot rely on ascending blocks.
    const std::vector<int64_t> blocks = {9216, 262144 + 8192, 8192};
    LayOutRun(file, "1 0 obj " + StreamBody("", data) + " endobj", blocks);
    REQUIRE_OK(document.State().firstSection->Insert(Entry(1, blocks[0])));
    CHECK(PrintObject(document, 1) == "stream " + data);
    CHECK(FlagsOf(document) == 0);
    // 300 bytes are one block of 256 and 44 of the next; 1000 is more than the 768 of all three.
    CHECK(file.Advance(blocks[0], 300) == blocks[1] + 44);
    CHECK(file.Advance(blocks[0], 1000) == PdfBlockFile::kEndOfRun);

    REQUIRE_OK(document.State().firstSection->Insert(Entry(1, PdfCrossRefEntry::kNoPosition)));
    // Two of the three blocks lie in the first view, whose count LayOutRun had not lowered.
    // Freeing the run again must be refused.
    CHECK(HeaderWord(file, PdfBlockLayout::kFreeBlockCount) == 992 + 2);
    CHECK(file.FreeChain(blocks[0]) == kPdfInternalError);
}
