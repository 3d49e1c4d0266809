/*
 * Prints a job that has been read already as text on standard output: first the header's facts,
 * then each page with its records, then the object tables and surfaces. It checks nothing itself
 * and relies on ReadJobFile, above all for the number of strings. Pages and surfaces are numbered
 * from 1.
 */
#include "tools/jobdump/listing.h"

#include "tools/utf8.h"

#include <cstdio>

namespace jobdump
{
namespace
{

// In the order of JobFile::strings. The reader makes 2, 6 or 8 strings, so the index stays within
// these names; a further string in the reader needs a name here.
constexpr const char* kStringNames[] = {"application", "document", "printer", "machine",
                                        "user",        "spooled",  "driver",  "parameters"};
// An index into Page::values, so the resolution is the fourth of the five and is printed again
// among them.
constexpr size_t kResolutionValue = 3;

void PrintHeader(const JobFile& job)
{
    const Header& header = job.header;
    printf("job %u, format %u, flags 0x%08X\n", header.jobId, header.version, header.flags);
    printf("  %-12s%04u-%02u-%02u %02u:%02u:%02u UTC\n", "submitted", header.year, header.month, header.day,
           header.hour, header.minute, header.second);
    printf("  %-12sWindows %u.%u.%u\n", "system", header.osMajor, header.osMinor, header.osBuild);
    for (size_t i = 0; i < job.strings.size(); ++i)
        printf("  %-12s%s\n", kStringNames[i], ToUtf8(job.strings[i]).c_str());
    printf("  %-12s%zu + %zu bytes\n", "DEVMODE", job.publicDevmode.size(), job.privateDevmode.size());
    printf("  %-12s%zu bytes\n", "settings", job.settings.size());
    printf("  %-12s%zu\n", "pages", job.pages.size());
}

void PrintPage(size_t number, const Page& page)
{
    printf("page %zu, %u dpi, values", number, page.values[kResolutionValue]);
    for (const uint32_t value : page.values)
        printf(" %u", value);
    printf("\n");
    for (const Record& record : page.records)
        printf("  %-24sparam %2u, body %4zu bytes\n", record.Name().c_str(), record.param, record.body.Rest().size());
}

void PrintObjects(const JobFile& job)
{
    printf("objects\n");
    for (const Table& table : job.tables)
    {
        // Adds up the objects alone, without the header of the table's record.
        size_t size = 0;
        for (const Bytes object : table.objects)
            size += object.size();
        printf("  %s %6zu in %zu bytes\n", table.tag.c_str(), table.objects.size(), size);
    }
    for (size_t number = 0; const Surface& surface : job.surfaces)
    {
        const auto [left, top, right, bottom] = surface.area;
        // A colour takes four bytes, so a table of 1024 bytes prints as 256 colours. The right and
        // bottom edges are exclusive.
        printf("surface %zu, %d x %d, class %u, %zu colours, stored (%d, %d)-(%d, %d) in %zu bytes\n", ++number,
               surface.width, surface.height, surface.formatClass, surface.colours.size() / sizeof(uint32_t), left, top,
               right, bottom, surface.pixels.size());
    }
}

} // namespace

void PrintListing(const JobFile& job)
{
    PrintHeader(job);
    for (size_t number = 0; const Page& page : job.pages)
        PrintPage(++number, page);
    PrintObjects(job);
}

} // namespace jobdump
