/*
 * Takes a job file apart from front to back with one cursor: header, DEVMODEs and strings, the two
 * optional sections, pages, object tables and the end record. Each step takes just its own bytes,
 * so the next starts where it stopped, and the first mismatch throws. The header's offsets are
 * compared with the cursor's position, never followed. Drawing records are checked last, because
 * the objects they refer to lie behind the pages.
 */
#include "tools/jobdump/reader/parts.h"

#include <algorithm>

namespace jobdump
{
namespace
{

constexpr uint32_t kRecordHeaderSize = 12;
constexpr uint32_t kPrivateDevmodeSize = 1080;
constexpr uint32_t kDevmodeSizeOffset = 68;
constexpr uint32_t kOsInfoSize = 276;
constexpr uint32_t kExtendedOsInfoSize = 284;

constexpr uint32_t kHasDevmode = 1;
constexpr uint32_t kExtendedOsInfo = 2;
constexpr uint32_t kFourSpoolerStrings = 4;
constexpr uint32_t kSixSpoolerStrings = 8;
// Bits 4 to 23. The top eight bits are let through unchecked.
constexpr uint32_t kUnusedFlags = 0x00FFFFF0;

// The highest byte comes first: 0x50454E44 gives PEND, which a little-endian file holds as the
// bytes DNEP.
std::string TagText(uint32_t tag)
{
    return {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
            static_cast<char>(tag)};
}

// Looks ahead on a copy of the cursor, past the size to the type, so the caller's place does not
// change. It throws where fewer than 8 bytes are left, so a file that breaks off is reported here.
bool NextIs(Cursor in, std::string_view tag)
{
    in.Read();
    return TagText(in.Read()) == tag;
}

Record ReadTagged(Cursor& in, const std::string& tag)
{
    in.Require(NextIs(in, tag), ("expected " + tag).c_str());
    return ReadRecord(in);
}

// The header's offset is that of the section's record header, not of its body, so it is compared
// before the record is read.
Cursor ReadSection(Cursor& in, const std::string& tag, uint32_t offsetInHeader)
{
    in.Require(static_cast<uint32_t>(in.Offset()) == offsetInHeader, ("the header misplaces " + tag).c_str());
    const Record section = ReadTagged(in, tag);
    section.body.Require(section.param == 0, "a section has a param");
    return section.body;
}

void RequireBare(const Record& record)
{
    record.body.Require(record.param == 0 && record.body.AtEnd(), "an end record is not empty");
}

Header ReadHeader(Cursor& in)
{
    const auto header = in.Read<Header>();
    const uint32_t flags = header.flags;
    in.Require(std::string_view(header.magic, sizeof(header.magic)) == "PQ40", "this is no job file");
    in.Require(header.version == 2, "the version is not known");
    // The two string flags exclude each other; ReadDevmodeAndStrings counts on it.
    in.Require(!(flags & kUnusedFlags) && !(flags & kFourSpoolerStrings && flags & kSixSpoolerStrings), "bad flags");
    in.Require(header.zero1 == decltype(header.zero1){} && header.zero2 == decltype(header.zero2){},
               "a reserved field of the header is not 0");
    in.Require(header.osInfoSize == (flags & kExtendedOsInfo ? kExtendedOsInfoSize : kOsInfoSize),
               "the system's version block has the wrong size");
    return header;
}

void CheckPublicDevmode(Cursor devmode)
{
    // The size is noted before Take shortens the cursor. The caller's cursor is untouched, as this
    // one is a copy.
    const size_t size = devmode.Rest().size();
    devmode.Take(kDevmodeSizeOffset);
    devmode.Require(devmode.Read<uint16_t>() == size, "a DEVMODE is not of its own size");
}

void ReadDevmodeAndStrings(Cursor& in, JobFile& job)
{
    const uint32_t flags = job.header.flags;
    if (flags & kHasDevmode)
    {
        const Cursor publicPart = in.TakePart(in.Read());
        CheckPublicDevmode(publicPart);
        job.publicDevmode = publicPart.Rest();
        job.privateDevmode = in.TakeCounted();
        in.Require(job.privateDevmode.size() == kPrivateDevmodeSize, "the private DEVMODE has the wrong size");
    }

    // 2, 6 or 8 strings, as ReadHeader refuses both flags together.
    job.strings.resize(2 + (flags & kFourSpoolerStrings ? 4 : 0) + (flags & kSixSpoolerStrings ? 6 : 0));
    for (std::wstring& text : job.strings)
    {
        // The length counts UTF-16 units, so 3 stands for 6 bytes. Going unit by unit, a length
        // that is too great throws at the end of the file instead of first reserving memory for
        // it.
        for (uint32_t left = in.Read(); left > 0; --left)
            text += in.Read<char16_t>();
    }
}

// Reads records up to PEND, which must be the last thing in the page's body. The page's param
// counts PEND too: a page of 3 other records has param 4.
Page ReadPage(Record record)
{
    Cursor& in = record.body;
    Page page{in.Read<decltype(Page::values)>(), {}};
    while (!NextIs(in, "PEND"))
        page.records.push_back(ReadRecord(in));
    RequireBare(ReadRecord(in));
    in.Require(in.AtEnd(), "a page goes on after its end");
    in.Require(record.param == page.records.size() + 1, "a page miscounts its records");
    return page;
}

// DEVM and PDRV may each open a page once, in this order. Anywhere else they reach
// CheckDrawingRecord, which refuses them as an unknown type.
void CheckPageRecords(std::span<const Record> records, const JobFile& job)
{
    if (!records.empty() && records[0].Name() == "DEVM")
    {
        records[0].body.Require(records[0].param == 1, "DEVM has the wrong param");
        CheckPublicDevmode(records[0].body);
        records = records.subspan(1);
    }
    if (!records.empty() && records[0].Name() == "PDRV")
    {
        const Cursor& body = records[0].body;
        body.Require(records[0].param == 0 && body.Rest().size() == kPrivateDevmodeSize, "PDRV is malformed");
        records = records.subspan(1);
    }
    for (const Record& record : records)
        CheckDrawingRecord(record, job);
}

} // namespace

Record ReadRecord(Cursor& in)
{
    const auto [size, type, param] = in.Read<std::array<uint32_t, 3>>();
    // The size of PROF covers its body alone, where that of other records includes the 12 bytes of
    // header: a size of 44 means a body of 44 bytes here, but of 32 below.
    if (TagText(type) == "PROF")
        return {type, param, in.TakePart(size)};
    in.Require(size >= kRecordHeaderSize, "a record is smaller than its header");
    return {type, param, in.TakePart(size - kRecordHeaderSize)};
}

std::string Record::Name() const
{
    // Drawing types are small numbers and cannot be mistaken for a tag of four letters.
    const char* drawing = DrawingName(type);
    return drawing ? drawing : TagText(type);
}

// The span points into this job's table, so it lasts only as long as that table stays in place.
std::span<const Bytes> JobFile::Objects(std::string_view tag) const
{
    const auto table = std::ranges::find(tables, tag, &Table::tag);
    return table != tables.end() ? table->objects : std::span<const Bytes>{};
}

JobFile ReadJobFile(Bytes file)
{
    Cursor in(file);
    JobFile job{};
    const Header& header = job.header = ReadHeader(in);
    ReadDevmodeAndStrings(in, job);
    // The two sections come as a pair: if the header places either, both must be there, one right
    // after the other.
    if (header.rawData != 0 || header.settings != 0)
    {
        const Cursor rawData = ReadSection(in, "RDAT", header.rawData);
        rawData.Require(rawData.AtEnd(), "RDAT is not empty");
        job.settings = ReadSection(in, "PROF", header.settings).Rest();
    }

    // A job without pages must give 0 as the offset of its first page.
    in.Require(header.firstPage == (NextIs(in, "PAGE") ? in.Offset() : 0), "the header misplaces the first page");
    while (NextIs(in, "PAGE"))
        job.pages.push_back(ReadPage(ReadRecord(in)));
    in.Require(header.pageCount == job.pages.size(), "the header miscounts the pages");

    ReadObjectTables(ReadSection(in, "OBJS", header.objects), job);
    RequireBare(ReadTagged(in, "JEND"));
    in.Require(in.AtEnd(), "the file goes on after its end");

    // Waits until the tables are read, since brushes and surfaces are counted there.
    for (const Page& page : job.pages)
        CheckPageRecords(page.records, job);
    return job;
}

} // namespace jobdump
