/*
 * Saves documents and checks the bytes, the state that a save leaves in the document, and the
 * callbacks it makes. Objects are numbered anew in the order in which they are reached from the
 * trailer, and a plain save puts the old numbers back. A bound save makes the document go on with
 * the new numbers and the new file. Several tests therefore save the same document repeatedly, and
 * compare with an earlier result or print an object to see its numbers.
 */
#include "pdf/objects/serializer.h"
#include "tests/pdf/support.h"

using namespace std::literals;
using namespace test;

namespace
{

// Object 2 is not reachable, and the others are not in the order in which they are reached.
std::string SourceFile()
{
    return MakeFile({"<</A 5 0 R/B 3 0 R>>", "(lost)", StreamBody("/F[/Crypt/AHx]/DP[<<>> null]", "41"), "/AHx",
                     "[(five) 1 0 R 4 0 R]"},
                    "/ID[(a)(b)]");
}

bool Contains(const std::string& text, std::string_view part)
{
    return text.find(part) != text.npos;
}

} // namespace

TEST_CASE("the bytes of a file with a table")
{
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, SourceFile()));
    // Version 4 gets a table although both kinds of streams are asked for. The catalog reaches 5
    // and 3, and 5 then reaches 4, so these become 2, 3 and 4, while the unreachable object is
    // left out. The Crypt filter goes together with its parameters, and the null that remains for
    // the other filter is not written.
    CHECK(SaveFile(document, {.version = 4, .useObjectStreams = true, .useXrefStream = true}) ==
          "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n"
          "1 0 obj\n<<\n/A 2 0 R\n/B 3 0 R\n>>\nendobj\n"
          "2 0 obj\n[(five) 1 0 R 4 0 R]\nendobj\n"
          "3 0 obj\n<<\n/Filter [/AHx]\n/Length 2\n>>\nstream\n41\nendstream\nendobj\n"
          "4 0 obj\n/AHx\nendobj\n"
          "xref\n0 5\n0000000000 65535 f\r\n0000000015 00000 n\r\n0000000054 00000 n\r\n0000000090 00000 n\r\n"
          "0000000156 00000 n\r\n"
          "trailer\n<<\n/ID [<61> <62>]\n/Root 1 0 R\n/Size 5\n>>\nstartxref\n176\n%%EOF");
    // The document still has the numbers it was read with.
    CHECK(PrintObject(document, 1) == "<< /A 5 0 R /B 3 0 R >>");
}

TEST_CASE("a new document is packed into object streams of 96 members, and reads back without a flag")
{
    CPdfDocument document;
    // A document that was neither read nor initialised has nowhere to put an object.
    CHECK(document.NewIndirectObject(PdfObjectKind::Null) == nullptr);
    REQUIRE_OK(document.InitNew());
    CHECK(document.NewIndirectObject(PdfObjectKind::Token) == nullptr);
    REQUIRE_OK(document.Trailer()->Set("Root", document.NewIndirectObject(PdfObjectKind::Dictionary)));
    CPdfDictionary& catalog = *document.Trailer()->GetDictionary("Root");
    // One more than an object stream holds, and from i = 1 on the values need more than 32 bits.
    for (int64_t i = 0; i < 97; ++i)
        REQUIRE_OK(catalog.Set(std::to_string(i), document.AddIndirectObject(MakeOwned<CPdfReference>(i << 32))));
    REQUIRE_OK(catalog.Set("Empty", document.NewIndirectObject(PdfObjectKind::Stream)));
    REQUIRE_OK(catalog.Set("Own", AddStream(document, "<<>>", "data")));
    // The catalog, the 97 numbers and the two streams.
    CHECK(document.GetObjectCount() == 100);

    const std::string file = SaveFile(document, kStreamWriter);
    // The catalog and the two streams are written on their own, so the 97 numbers split into 96
    // and 1. The two object streams take 101 and 102, and the cross-reference stream takes 103.
    CHECK(Contains(file, "101 0 obj\n<<\n/N 96\n/Type /ObjStm\n"));
    CHECK(Contains(file, "102 0 obj\n<<\n/N 1\n/Type /ObjStm\n"));
    CHECK(Contains(file, "103 0 obj\n<<\n/W [1 2 1]\n/Root 1 0 R\n/Size 104\n/Type /XRef\n"));
    // Compared with kOk itself, so that a success with a warning does not pass.
    REQUIRE(ReadFile(document, file) == kOk);
    // Reading has replaced the old objects, so the catalog must be fetched anew.
    const CPdfDictionary& read = *document.Trailer()->GetDictionary("Root");
    for (int64_t i = 0; i < 97; ++i)
        CHECK(read.Get(std::to_string(i))->GetInt64() == i << 32);
    CHECK(ReadData(*read.Get("Own")) == "data");
    CHECK(ReadData(*read.Get("Empty")) == "");
    CHECK(FlagsOf(document) == 0);
}

TEST_CASE("the file identifier keeps what it can")
{
    CPdfDocument document;
    // The result points into the document, and the next call replaces what it refers to. Each one
    // has to be used up before the next update.
    const auto update = [&](const char* id, bool renewSecond) -> CPdfArray& {
        REQUIRE_OK(ReadFile(document, MakeFile({"<<>>"}, id)));
        REQUIRE_OK(document.UpdateFileId(renewSecond));
        REQUIRE(document.Trailer()->GetArray("ID")->GetAt(1)->AsString()->Length() == 16);
        return *document.Trailer()->GetArray("ID");
    };
    const CPdfArray& fresh = update("/ID(single)", false);
    // A string in place of the array is useless, so both halves are made anew, and equal.
    CHECK(fresh.GetAt(0)->IsEqual(fresh.GetAt(1)));
    // A usable first half is kept, whether the second is missing or to be renewed.
    CHECK(Print(update("/ID[(a)]", false).GetAt(0)) == "(a)");
    CHECK(Print(update("/ID[(a)(b)]", true).GetAt(0)) == "(a)");
}

TEST_CASE("a damaged object is saved as null, unless the source is not to be trusted")
{
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, MakeFile({"<</A 2 0 R>>", "[oops]"})));
    CHECK(Contains(SaveFile(document, kTableWriter), "2 0 obj\nnull\nendobj"));
    // With this flag set, the same damage makes the save fail instead of costing one object.
    document.AddErrorFlags(PdfErrorFlags::ReloadFailed);
    SaveFile(document, kTableWriter, kPdfInvalidObjectStructure);
}

TEST_CASE("a document whose catalog is lost is not saved")
{
    const std::string file = MakeFile({"<<>>"});
    // The catalog is in turn unreadable, absent and not a reference at all.
    const std::pair<std::string, ResultCode> damages[] = {
        {MakeFile({"[oops]"}), kPdfInvalidObjectStructure},
        {Replace(file, "/Root 1 0 R", "/Root 9 0 R"), kPdfInvalidFileFormat},
        {Replace(file, "/Root 1 0 R", "/Root 1"), kPdfInvalidFileFormat},
    };
    for (const auto& [damaged, code] : damages)
    {
        CPdfDocument document;
        // The lazy mode lets the read succeed, so that it is the save that meets the damage.
        REQUIRE_OK(ReadFile(document, damaged, PdfReadMode::Lazy));
        // The output must stay empty, so the catalog has to be checked before the first byte is
        // written.
        for (CPdfWriter writer : {kTableWriter, kStreamWriter})
            CHECK(SaveFile(document, writer, code).empty());
    }
}

TEST_CASE("a save that is cancelled or cannot write leaves the old numbers")
{
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, SourceFile()));
    for (CPdfWriter writer : {kTableWriter, kStreamWriter})
    {
        const std::string whole = SaveFile(document, writer);
        // Each budget is smaller than the file, so each save must fail, at points 23 bytes apart.
        // These saves ask for binding, which must not happen after a failure.
        for (int64_t budget = 0; budget < std::ssize(whole); budget += 23)
        {
            FailingStream output(budget);
            CHECK(Failed(writer.Save(output, document, true)));
        }
        // Static, because the callback captures nothing and yet has to see it.
        static uint32_t lastStep;
        PdfSaveProgress progress{.callback = [](PdfSaveProgress& progress) { return progress.done < lastStep; }};
        writer.progress = &progress;
        // The callback cancels once lastStep steps are done: 0 stops the save at once, 8 just
        // before the end. The loop leaves lastStep at 9, the total, so the next save completes.
        for (lastStep = 0; lastStep <= 8; ++lastStep)
            SaveFile(document, writer, kPdfAborted);
        CHECK(SaveFile(document, writer) == whole);
        CHECK(progress.total == 9);
        CHECK(progress.event == ProgressKind::End);
    }
    CHECK(PrintObject(document, 1) == "<< /A 5 0 R /B 3 0 R >>");
}

TEST_CASE("a bound document goes on in the file that was written")
{
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, SourceFile()));
    // The proxy holds on to the holder and not to a number, so it can follow the object through
    // the renumbering.
    CPdfObjectProxy five(*document.GetHolder(5));
    REQUIRE_OK(five.AsArray()->SetAt(0, AddStream(document, "<<>>", "added")));

    CPdfWriter writer = kStreamWriter;
    CPdfObjectProxy lost(*document.GetHolder(2));
    std::pair proxies(&five, &lost);
    writer.beforeCommitContext = &proxies;
    // At this moment the written objects must have lost their mark and the unreachable one must
    // still have it. An error returned here would fail the save.
    writer.beforeCommit = [](void* context) {
        const auto [written, unwritten] = *static_cast<decltype(proxies)*>(context);
        return !written->IsOwnerMarked() && unwritten->IsOwnerMarked() ? kOk : kPdfInternalError;
    };
    REQUIRE(writer.Save(*MakeStream(), document, true) == kOk);
    // Binding drops the loaded object. The proxy now has the new number 2, and the access below
    // loads the array from the written file.
    CHECK(five.Owner()->object == nullptr);
    CHECK(Print(&five) == "2 0 R");
    CHECK(ReadData(*five.AsArray()->GetAt(0)) == "added");
    CHECK(ToUnderlying(document.State().fileFeatures) == 0x12);
    CHECK(Contains(SaveFile(document, kTableWriter), "added"));
    CHECK(FlagsOf(document) == 0);
}

TEST_CASE("the callbacks of a signer")
{
    CPdfDocument document;
    REQUIRE_OK(ReadFile(document, MakeFile({"<</S 2 0 R/T 3 0 R>>", "<</P 1 0 R/Contents(ab)/ByteRange[0 1]>>", "0"})));
    document.State().firstSection->SetObjectRole(2, PdfObjectRole::Signature);
    document.State().firstSection->SetObjectRole(3, PdfObjectRole::Special);
    const CPdfObjectProxy dictionary(*document.GetHolder(2));
    // Records that it ran, and that the output was already set by then.
    PdfSignatureHook hook{.callback = [](PdfSignatureHook& hook) { hook.user = hook.output; },
                          .dictionary = &dictionary};
    int64_t end = 0;
    CPdfWriter writer = kStreamWriter;
    writer.signature = &hook;
    writer.callbackContext = &end;
    writer.writeSpecial = [](CPdfSerializer& serializer, PdfCrossRefEntry&, void*) {
        serializer.Put("/Special");
        return kOk;
    };
    writer.afterWrite = [](CStream&, int64_t position, void* context) {
        *static_cast<int64_t*>(context) = position;
        return kOk;
    };

    // Although this writer packs objects into streams, the signature and the special object have
    // to stand in the file in the open, or their text could not be found below.
    const std::string file = SaveFile(document, writer);
    // The ranges are offsets from the start of the file, with the end exclusive.
    const auto textOf = [&](PdfByteRange range) {
        return std::string(file.begin() + range.start, file.begin() + range.end);
    };
    REQUIRE(hook.user != nullptr);
    CHECK(textOf(hook.contents) == "<6162>");
    CHECK(textOf(hook.byteRange) == "[0 1]");
    CHECK(Contains(file, "3 0 obj\n/Special\nendobj"));
    CHECK(end == std::ssize(file));
}

TEST_CASE("reading and saving short of memory either fail or are complete")
{
    CPdfDocument original;
    // The new text is padded to the 28 characters of the old, so the offsets in the table stay
    // right. It also makes the filter an indirect object, which has to be loaded before the stream
    // can be read.
    REQUIRE_OK(
        ReadFile(original, Replace(SourceFile(), "/F[/Crypt/AHx]/DP[<<>> null]", "/Filter 4 0 R               ")));
    const std::string packed = SaveFile(original, kStreamWriter);
    // An intact file, one that must be repaired and one with a table all have to end in the same
    // packed bytes.
    for (const std::string& file : {packed, Replace(packed, "startxref", ""), SaveFile(original, kTableWriter)})
    {
        const auto input = MakeStream(AsBytes(file));
        // Made outside the loop and with room to spare, so that the failures fall on reading and
        // saving and not on the growth of the output.
        const auto output = MakeStream(Bytes(4096));
        ForEachFailingAllocation([&] {
            CPdfDocument document;
            REQUIRE_OK(output->SeekTo(0));
            ResultCode result = document.Read(input->Clone());
            if (Succeeded(result))
                result = CPdfWriter(kStreamWriter).Save(*output, document);
            if (Failed(result))
                CHECK(FailingAllocation::HasFailed());
            else
                CHECK((AsText(output->Bytes().first(static_cast<size_t>(output->GetPosition()))) == packed));
        });
    }
}
