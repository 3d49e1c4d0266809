/*
 * Builds small PDF files as text, most of them damaged on purpose, reads them into a document and
 * checks what is loaded and which flags are raised. The helpers at the top write a plain file, one
 * with a cross-reference stream, one with a chain of empty updates and one with an object stream;
 * the cases then replace single pieces of these. An object that cannot be loaded is printed as its
 * result code in hexadecimal, such as 821427AB for kPdfInvalidObjectStructure. Reading loads
 * everything unless Lazy is asked for, and flags are compared after the objects are printed,
 * because loading can raise more.
 */
#include "tests/pdf/support.h"

#include <random>

using namespace std::literals;
using namespace test;

namespace
{

std::string PlainFile()
{
    // The bodies become objects 1 to 5. Object 9 does not exist, and object 2 lists itself among
    // its Kids. The data of object 4 contains the word endstream, so only its Length of 20, held
    // in object 5, gives the right end: 6 + 9 + 5 bytes.
    return MakeFile({"<</Pages 2 0 R/More[4 0 R 9 0 R]>>", "<</Kids[3 0 R 2 0 R]>>", "<</Page true>>",
                     "<</Length 5 0 R>>stream\r\nendstrendstream data\nendstream", "20"});
}

std::string Size(const std::string& text)
{
    return std::to_string(text.size());
}

// Adds a revision whose cross-reference stream is object 20 and has rows of 1 + 2 + 1 bytes, given in hexadecimal.
std::string WithXrefStream(const std::string& file, const std::string& entries, const std::string& rows)
{
    // The object begins right where the old file ends, so the old size is the offset that
    // startxref has to name.
    return file + "20 0 obj" + StreamBody("/Type/XRef/W[1 2 1]/F/AHx/Root 1 0 R" + entries, rows) +
           " endobj\nstartxref " + Size(file);
}

// Adds empty sections, the newest first, whose "Prev" name the sections at these indexes.
std::string WithUpdates(const std::string& file, const std::vector<size_t>& previous)
{
    // With ten digits each update has the same size, so that it can name one that follows it.
    const auto update = [](size_t offset) {
        // The text takes 65 characters and a terminator, so 80 are enough as long as the offset
        // has no more than ten digits.
        char text[80];
        snprintf(text, sizeof(text), "xref 0 1 0 65535 f trailer<</Size 6/Root 1 0 R/Prev %010zu>>\n", offset);
        return std::string(text);
    };
    std::string updated = file;
    // The indexes count the added sections, not those already in the file. With {1, 0} the first
    // names the second and the second names the first, and reading starts at the first.
    for (const size_t index : previous)
        updated += update(file.size() + index * update(0).size());
    return updated + "startxref " + Size(file);
}

// Objects 3 to 5 are listed as members of the object stream 2.
std::string PackedFile(std::string_view entries, std::string_view data)
{
    // Object 2 is the object stream. The three rows say type 2, stream 2 and member 0, 1 or 2, and
    // Index gives them the numbers 3 to 5. Prev leads to the plain table, which still locates
    // objects 1 and 2.
    const std::string file = MakeFile({"<<>>", StreamBody("/Type/ObjStm" + std::string(entries), data)});
    return WithXrefStream(file, "/Size 6/Index[3 3]/Prev " + std::to_string(file.find("xref")),
                          "02000200 02000201 02000202");
}

} // namespace

TEST_CASE("damage to the structure is mended and flagged")
{
    const std::string file = PlainFile();
    const std::string table = std::to_string(file.find("xref"));
    // Every file here must still open with the same Root and the same object 4; only the flags
    // tell the damage apart. A missing startxref is flagged in a PDF file but not in form data,
    // and junk in front shifts all offsets by 101 bytes and gets the same flag as a missing
    // startxref. The leading newline in a pattern such as "\n9 0 n" keeps it from matching the
    // tail of a longer offset.
    const struct
    {
        const char* what;
        std::string file;
        uint32_t flags;
    } cases[] = {
        {"none", file, 0},
        {"a useless last startxref", file + "startxref abc", 0},
        {"startxref across the search window's border", file + std::string(4080, ' '), 0},
        {"Prev names its own section", Replace(file, "/Root", "/Prev " + table + "/Root"), 0x80000002},
        {"two updates that name each other", WithUpdates(file, {1, 0}), 0x80000002},
        {"Size too small", Replace(file, "/Size 6", "/Size 3"), 0x4},
        {"generation too high", Replace(file, "9 0 n", "9 70000 n"), 0x4},
        {"Size too large", Replace(file, "/Size 6", "/Size 20"), 0x80000002},
        {"no startxref", Replace(file, "startxref", ""), 0x80000001},
        {"junk before the header", std::string(100, 'x') + "\n" + file, 0x80000001},
        {"a wrong offset", Replace(file, "\n9 0 n", "\n14 0 n"), 0x80000040},
        {"an offset beyond the end", Replace(file, "\n9 0 n", "\n99999 0 n"), 0x80000010},
        {"a huge subsection", Replace(file, "xref\n0 6", "xref\n0 2000000000"), 0x80000002},
        {"a subsection that wraps", Replace(file, "xref\n", "xref\n4294967295 2\n"), 0x80000002},
        {"a missing Info", Replace(file, "/Root", "/Info 9 0 R/Root"), 0x80000008},
        {"a form-data file without a table", Replace(Replace(file, "%PDF", "%FDF"), "startxref", ""), 0},
        {"an update without Root",
         file + "xref 0 1 0 65535 f trailer<</Size 6/Prev " + table + ">>startxref " + Size(file), 0x80000100},
        {"an empty newest section", WithXrefStream(file, "/Size 6/Index[0 0]/Prev " + table, ""), 0x80000002},
    };
    for (const auto& damage : cases)
    {
        INFO(std::string(damage.what));
        CPdfDocument document;
        REQUIRE(ReadFile(document, damage.file) == kOk);
        // The reference to object 9, which is in no section, has become null.
        CHECK(Print(document.Trailer()->GetDictionary("Root")) == "<< /More [4 0 R null] /Pages 2 0 R >>");
        CHECK(PrintObject(document, 4) == "stream endstrendstream data");
        CHECK(FlagsOf(document) == damage.flags);
    }
}

TEST_CASE("what cannot be mended gets its code")
{
    CPdfDocument document;
    CHECK(ReadFile(document, "") == kPdfInvalidFileFormat);
    // The header starts at offset 65529 and so has only seven bytes before 65536, which is too
    // late for it to be found.
    CHECK(ReadFile(document, std::string(65536 - 7, ' ') + PlainFile()) == kPdfInvalidFileFormat);
    // A PostScript-like first line passes as a header, so this file gets as far as its
    // cross-references and fails there with another code.
    CHECK(ReadFile(document, "%!PS-Adobe-3 PDF-1.4 1 0 obj 1 endobj trailer junk") == kPdfInvalidXref);
    CHECK(ReadFile(document, "%PDF-1.4 1 0 obj 1 endobj trailer<</Size 2>> ") == kPdfInvalidXref);
    // The flags of the read that failed last can still be asked for.
    CHECK(FlagsOf(document) == 0x301);
    // Object 1 is a number where a dictionary is needed. The full load refuses that, while the
    // lazy one does not look.
    CHECK(ReadFile(document, MakeFile({"7"})) == kPdfInvalidFileFormat);
    CHECK(ReadFile(document, MakeFile({"7"}), PdfReadMode::Lazy) == kOk);
}

TEST_CASE("a broken page is found by the full load only")
{
    // The replacement has the same length, so all offsets stay right and only the header of object
    // 3 is broken.
    const std::string file = Replace(PlainFile(), "3 0 obj", "3 0 xxx");
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, file, PdfReadMode::Lazy));
    CHECK(FlagsOf(document) == 0);
    REQUIRE_OK(ReadFile(document, file));
    CHECK(FlagsOf(document) == 0x80000010);
}

TEST_CASE("an object that is not where its entry says is loaded from its header")
{
    const std::string file = PlainFile();
    const std::string page = std::to_string(file.find("3 0 obj"));
    // Seven bytes before the header is still inside the file but not at object 3, unlike the
    // offset 99999, which lies beyond the end; the two raise different flags.
    const std::string early = std::to_string(file.find("3 0 obj") - 7);
    const std::string late = "3 0 obj<</Late true>>endobj\n";
    // When several headers fit, the one nearest to the wrong offset wins. An entry seven bytes
    // early finds the original page even with a later revision at the end, but 99999 is nearer to
    // that revision. A header with another generation does not count, so "3 1 obj" leaves object 3
    // unloadable.
    const struct
    {
        const char* what;
        std::string file;
        std::string loaded;
        uint32_t flags;
    } cases[] = {
        {"another object there", Replace(file, "\n" + page + " 0 n", "\n" + early + " 0 n"), "<< /Page true >>", 0x40},
        {"no object there", Replace(file, "\n" + page + " 0 n", "\n99999 0 n"), "<< /Page true >>", 0x10},
        {"another revision further on", Replace(file, "\n" + page + " 0 n", "\n" + early + " 0 n") + late,
         "<< /Page true >>", 0x40},
        {"another revision nearer", Replace(file, "\n" + page + " 0 n", "\n99999 0 n") + late, "<< /Late true >>",
         0x10},
        {"no header anywhere", Replace(file, "3 0 obj", "3 0 xxx"), "821427AB", 0x10},
        {"another generation elsewhere",
         Replace(Replace(file, "\n" + page + " 0 n", "\n" + early + " 0 n"), "3 0 obj", "3 1 obj"), "821427AB", 0x40},
    };
    for (const auto& damage : cases)
    {
        INFO(std::string(damage.what));
        CPdfDocument document;
        REQUIRE_OK(ReadFile(document, damage.file, PdfReadMode::Lazy));
        CHECK(PrintObject(document, 3) == damage.loaded);
        CHECK(PrintObject(document, 4) == "stream endstrendstream data");
        CHECK(FlagsOf(document) == damage.flags);
    }
}

TEST_CASE("a cross-reference stream whose own entry is wrong is found where the chain found it")
{
    const std::string file = "%PDF-1.5\n1 0 obj<</Pages 2 0 R>>endobj\n";
    const auto row = [](size_t offset) {
        char text[16];
        snprintf(text, sizeof(text), "01%04zX00 ", offset);
        return std::string(text);
    };
    // The header line takes nine bytes, so object 1 lies at offset 9. The rows cover the numbers 0
    // to 20, and all are free except those of object 1 and of the stream itself.
    std::string rows = "00000000 " + row(9);
    for (int number = 2; number < 20; ++number)
        rows += "00000000 ";
    // The offsets of an encrypted file are checked before anything loads.
    for (const std::string& encryption : {""s, "/Encrypt<</Filter/Standard>>/ID[<00><00>]"s})
    {
        CAPTURE(encryption);
        CPdfDocument document;
        // The stream's own row points 20 bytes too low, but startxref names the right place, so
        // the stream is still found and nothing is flagged.
        REQUIRE_OK(ReadFile(document, WithXrefStream(file, "/Size 21" + encryption, rows + row(file.size() - 20))));
        // The decoded data is 21 rows of four bytes, 84 in all.
        CHECK(PrintObject(document, 20).size() == "stream "s.size() + 21 * 4);
        CHECK(FlagsOf(document) == 0);
    }
}

TEST_CASE("damage to one object stays with it")
{
    // A Length is taken if endstream follows it, perhaps after white space: 2 fits "ab endstream",
    // but 1 does not, and the data then runs on past the first endstream to the last. A Length
    // that refers to its own object, or one near the limit of 64 bits, is replaced by a search in
    // the same way. Without any endstream the data goes on through endobj up to the next object.
    const struct
    {
        std::string body;
        std::string loaded;
        uint32_t flags;
    } cases[] = {
        {"<</Length 1>>stream\nab endstream cd\nendstream", "stream ab endstream cd\n", 0x20},
        {"<</Length 2>>stream\nab endstream cd\nendstream", "stream ab", 0x20},
        {"<</Length 1>>stream\rabendstrendstream", "stream abendstr", 0x20},
        {"<</Length 2 0 R>>stream\nabc\nendstream", "stream abc\n", 0x20},
        {"<</Length 9223372036854775807>>stream\nabc\nendstream", "stream abc\n", 0x20},
        {"<<>>stream\nabc", "stream abc\nendobj\n", 0x20},
        {"1 2", "1", 0x20},
        {"[1 R]", "[1]", 0x10},
        {"[1 oops]", "821427AB", 0x10},
    };
    for (const auto& [body, loaded, flags] : cases)
    {
        CPdfDocument document;
        REQUIRE_OK(ReadFile(document, MakeFile({"<<>>", body, "(fine)"})));
        CHECK(PrintObject(document, 2) == loaded);
        // The neighbour must load whatever happened to object 2.
        CHECK(PrintObject(document, 3) == "(fine)");
        CHECK(FlagsOf(document) == flags);
    }
}

TEST_CASE("object streams")
{
    const std::string gap(600, ' ');
    // Offsets count from First: "3 0 4 2 5 4 " takes 12 bytes, so the members lie at 12, 14 and
    // 16. They need not be in order, as the case with the 600 spaces shows: object 3 at 602 is 7
    // and object 4 at 0 is 8. Members are found by number, so object 3 loads although it is second
    // in its stream and its row says first. The last two cases send rows to a plain object, a
    // missing one and the object itself.
    const struct
    {
        std::string file;
        std::string loaded;
        uint32_t flags;
    } cases[] = {
        {PackedFile("/N 3/First 12", "3 0 4 2 5 4 a b c"), "821427B6 821427B6 821427B6", 0x80},
        {PackedFile("/N 3/First 12", "3 0 4 2 5 4 7 8 9"), "7 8 9", 0},
        {PackedFile("/N 3/First 12", "3 0 4 2 5 4 7 ] 9"), "7 821427B6 9", 0x80},
        {PackedFile("/N 3/First 16", "3 602 4 0 5 601 8" + gap + " 7"), "7 8 7", 0},
        {PackedFile("/N 2000000000/First 12", "3 0 4 2 5 4 "), "821427B9 821427B9 821427B9", 0x80},
        {PackedFile("/N 3/First 0", "3 0 4 2 5 4 7 8 9"), "821427B9 821427B9 821427B9", 0x80},
        {PackedFile("/N 2/First 8", "2 0 3 2 7 8"), "8 821427B6 821427B6", 0x80},
        {Replace(PackedFile("/N 1/First 4", "3 0 7"), "02000201 02000202", "02000100 02000900"), "7 821427AB 821427AB",
         0xA},
        {Replace(PackedFile("/N 1/First 4", "3 0 7"), "02000201 02000202", "02000400 00000000"), "7 821427B9 null",
         0x80},
    };
    for (const auto& [file, loaded, flags] : cases)
    {
        CPdfDocument document;
        REQUIRE_OK(ReadFile(document, file));
        // Separate statements fix the order of loading, since the operands of + may be evaluated
        // in any order.
        std::string objects = PrintObject(document, 3);
        objects += " " + PrintObject(document, 4);
        CHECK(objects + " " + PrintObject(document, 5) == loaded);
        CHECK(FlagsOf(document) == flags);
    }
}

TEST_CASE("filters pay for their rows and images before they allocate them")
{
    // The frame is 0x400 by 0x400, which makes 1048576 samples and exceeds the million that is
    // meant to remain. The smaller one has 262144, but three scans go over it, so repeated passes
    // have to count as well.
    const std::string progressiveFrame = "FFD8 FFC2000B 08 0400 0400 01 011100";
    const std::string smallFrame = Replace(progressiveFrame, "0400 0400", "0200 0200");
    const std::string scan = "FFDA0008 01 0100 000000";
    const std::pair<std::string, std::string> streams[] = {
        {"/F[/AHx/Fl]/DP[null<</Predictor 12/Columns 200000>>]", ""},
        {"/F[/AHx/CCF]/DP[null<</Columns 200000>>]", ""},
        {"/F[/AHx/DCT]", progressiveFrame},
        {"/F[/AHx/DCT]", smallFrame + scan + scan + scan},
    };
    for (const auto& [entries, data] : streams)
    {
        INFO(entries);
        CPdfDocument document;
        REQUIRE_OK(document.InitNew());
        const Owned<CPdfObjectProxy> stream = AddStream(document, "<<" + entries + ">>", data);
        PdfWorkBudget budget = PdfWorkBudget::ForFile(0);
        // This spends 32554432 of the budget in one step, which must still succeed, so that the
        // filters are the first to run out.
        REQUIRE_OK(budget.Spend((32 << 20) - 1'000'000));
        Owned<PdfStreamReaderHandle> handle;
        REQUIRE_OK(stream->AsStream()->GetReader(handle, CPdfStream::kAllFilters, &budget));
        // Making the reader worked, so the refusal comes while reading. The first two streams have
        // no data at all, and their wide rows are charged nevertheless.
        CHECK(PdfForEachBlock(*handle, [](ByteSpan) { return kOk; }) == kPdfInvalidObjectStructure);
    }
}

TEST_CASE("what follows the members of an object stream is not decoded without end")
{
    // Each pair of the run-length data stands for 128 bytes, which make 64 such pairs for the next filter.
    const std::string members = "\x05"s + "3 0 7 ";
    const std::string once = static_cast<char>(members.size() - 1) + members;
    std::string data = static_cast<char>(once.size() - 1) + once;
    // The repeat byte 0x81 gives 257 - 129 = 128 copies. The 100 pairs grow to 12800 bytes, then
    // to 819200 and at last to 52428800, all of it behind the only member.
    for (int i = 0; i < 100; ++i)
        data += "\x81\x81";
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, PackedFile("/N 1/First 4/F[/RL/RL/RL]", data)));
    CHECK(PrintObject(document, 3) == "7");
    CHECK(FlagsOf(document) == 0x4);
}

TEST_CASE("mending the offsets leaves the members of object streams where they are")
{
    // Object 3 has moved from its plain place into the object stream 2, and the offset of object 1 is one byte off.
    const std::string file = MakeFile({"<<>>", StreamBody("/Type/ObjStm/N 1/First 4", "3 0 (new)"), "(old)"});
    const auto row = [](int type, size_t field) {
        char text[16];
        snprintf(text, sizeof(text), "%02X%04zX00 ", type, field);
        return std::string(text);
    };
    // The rows belong to objects 0 to 3: free, one byte off, right, and member of stream 2. Rows
    // for 4 to 19 are free, and the last one is the cross-reference stream itself.
    std::string rows = row(0, 0) + row(1, file.find("1 0 obj") + 1) + row(1, file.find("2 0 obj")) + row(2, 2);
    for (int number = 4; number < 20; ++number)
        rows += row(0, 0);
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, WithXrefStream(file, "/Size 21", rows + row(1, file.size()))));
    CHECK(PrintObject(document, 1) == "<< >>");
    // The text "(old)" still stands in the file under a proper header for object 3, so a repair
    // that trusted headers over rows would bring it back.
    CHECK(PrintObject(document, 3) == "(new)");
    CHECK(FlagsOf(document) == 0x80000040);
}

TEST_CASE("the stream of a hybrid file comes before the older revisions")
{
    const std::string original = MakeFile({"<<>>", StreamBody("/N 1/First 4", "3 0 (new)"), "(old)"});
    const std::string table = std::to_string(original.find("xref"));
    // Both links may lead to one older section: that is no loop. The table may leave the packed object out, or give
    // it a free row for readers that know no streams.
    for (const std::string& streamLinks : {""s, "/Prev " + table})
    {
        for (const char* rows : {"0 1 0 65535 f", "0 1 0 65535 f 3 1 0 65535 f"})
        {
            // The stream section starts at the size of the original file, which is what XRefStm
            // names below. Its single row puts object 3 into stream 2.
            std::string file = WithXrefStream(original, "/Size 4/Index[3 1]" + streamLinks, "02000200") + "\n";
            const std::string links = "/Prev " + table + "/XRefStm " + Size(original);
            // The right side is complete before it is appended, so the size in startxref is the
            // offset of the new table.
            file += "xref "s + rows + " trailer<</Size 4/Root 1 0 R" + links + ">>startxref " + Size(file);
            CPdfDocument document;
            REQUIRE_OK(ReadFile(document, file));
            CHECK(PrintObject(document, 3) == "(new)");
            CHECK(FlagsOf(document) == 0);
            CHECK(ToUnderlying(document.State().fileFeatures) == 0x1F);
        }
    }
}

TEST_CASE("a rebuild takes the last revision of each object and the union of the trailers")
{
    CPdfDocument document;
    // There is no startxref, so the file is scanned. Object 3 is packed after its plain revision
    // and object 4 before its own, so one comes from the stream and the other from the text. The
    // trailers are merged, with the later B replacing the earlier.
    REQUIRE_OK(ReadFile(document, "%PDF-1.5 9 3 0 obj (early) endobj 5 0 obj 1 endobj trailer<</A 1/B 1>>"
                                  "2 0 obj" +
                                      StreamBody("/Type/ObjStm/N 3/First 13", "1 0 3 4 4 12 <<>>(packed)(packed)") +
                                      " endobj 4 0 obj (late) endobj 5 0 obj 2 endobj trailer<</B 2/Root 1 0 R>>"));
    CHECK(PrintObject(document, 3) == "(packed)");
    CHECK(PrintObject(document, 4) == "(late)");
    CHECK(PrintObject(document, 5) == "2");
    CHECK(Print(document.Trailer()) == "<< /A 1 /B 2 /Root 1 0 R >>");
    CHECK(FlagsOf(document) == 0x80000001);
}

TEST_CASE("an object stream that lists its own number keeps its entry through a rebuild")
{
    CPdfDocument document;
    // The stream is object 2 and its first member also claims the number 2, with the value 7. If
    // that member took over the entry, the stream would be lost, and object 1 with it.
    REQUIRE_OK(ReadFile(document, "%PDF-1.5 2 0 obj" + StreamBody("/Type/ObjStm/N 2/First 8", "2 0 1 2 7 <<>>") +
                                      " endobj trailer<</Root 1 0 R>>"));
    // Unloading makes both objects load again through their entries, which would reveal an entry
    // that the rebuild had changed.
    for (const uint32_t number : {2, 1})
        CPdfObjectProxy(*document.GetHolder(number)).Unload();
    CHECK(PrintObject(document, 1) == "<< >>");
    CHECK(PrintObject(document, 2) == "stream 2 0 1 2 7 <<>>");
    CHECK(FlagsOf(document) == 0x80000001);
}

TEST_CASE("long chains do not exhaust the stack")
{
    std::vector<std::string> bodies = {"<<>>"};
    // Each stream takes its Length from the next object, which is again a stream, up to a last one
    // that names a missing object 3001. Following them by plain recursion would nest thousands of
    // calls.
    while (bodies.size() < 3000)
        bodies.push_back("<</Length " + std::to_string(bodies.size() + 2) + " 0 R>>stream\nx endstream");
    std::string file = MakeFile(bodies);
    for (size_t previous = file.find("xref"), i = 0; i < 3000; ++i)
        file += "xref trailer<</Root 1 0 R/Prev " + std::to_string(std::exchange(previous, file.size())) + ">>\n";
    file += "startxref " + std::to_string(file.rfind("xref"));
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, file));
    CHECK(PrintObject(document, 2) == "stream x ");
}

TEST_CASE("cut and flipped files are read, loaded and saved without a crash or a leak")
{
    CPdfDocument document;
    // A fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (const std::string& whole : {PlainFile(), PackedFile("/N 3/First 12", "3 0 4 2 5 4 7 8 9")})
    {
        for (size_t place = 0; place < whole.size(); ++place)
        {
            std::string flipped = whole;
            // The characters are twelve that matter to the syntax, counting the byte FF; the
            // remainder keeps the index off the terminator.
            flipped[place] = "0129 -/[(<R\xFF"[random() % 12];
            for (const std::string& file : {whole.substr(0, place), flipped})
            {
                // Being refused is a valid outcome. Files that open have their objects 0 to 6
                // loaded, one number past the last, and are saved with the result ignored, since
                // only surviving matters.
                if (Failed(ReadFile(document, file)))
                    continue;
                for (uint32_t number = 0; number < 7; ++number)
                    PrintObject(document, number);
                static_cast<void>(CPdfWriter(kTableWriter).Save(*MakeStream(), document));
            }
        }
    }
}
