// Rows far wider than the window of a page in a file, in the formats that store a row as a run of samples: each is
// read a piece at a time, into the pixels that it gives when it is read whole.
#include "imaging/formats/standard/results.h"
#include "imaging/page/storage.h"
#include "tests/support/files.h"
#include "tests/support/imaging/pages.h"

#include <string>

namespace
{

using test::Bytes;

// Many times the window, so that a row held whole shows in the bytes held.
constexpr uint32_t kWideRowBytes = 8 * StorageSettings::kLeastBytes;

// Gives a width in pixels whose row takes more than kWideRowBytes at `pageBits` per pixel; at 8
// bits that is kWideRowBytes + 5 columns.
uint32_t WideColumns(uint32_t pageBits)
{
    // At 1 bit per pixel the 5 extra columns leave the last byte of a row partly used, which tests
    // the end of the last piece.
    constexpr uint32_t kPastWholeBytes = 5;
    return kWideRowBytes * 8 / pageBits + kPastWholeBytes;
}

Bytes Joined(std::string_view header, const Bytes& samples)
{
    Bytes file(header.begin(), header.end());
    file.insert(file.end(), samples.begin(), samples.end());
    return file;
}

// The magic and the size lines alone: P1 and P4 have no highest level, so callers append one such
// as "255\n" for the other formats.
std::string Sizes(std::string_view magic, uint32_t width, uint32_t height)
{
    return std::string(magic) + "\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
}

// Samples as text, each below `levels`.
Bytes TextSamples(size_t count, uint32_t levels)
{
    const Bytes noise = test::RandomBytes(count, levels);
    std::string text;
    // Samples of two levels are single digits and can stand without a gap; larger ones need the
    // space, or 1 and 5 would read as 15.
    for (const uint8_t sample : noise)
        text += std::to_string(sample % levels) + (levels == 2 ? "" : " ");
    return Bytes(text.begin(), text.end());
}

// `bytes` must not exceed the file's size, since the unsigned subtraction would wrap to a huge
// size.
Bytes Cut(Bytes file, size_t bytes)
{
    file.resize(file.size() - bytes);
    return file;
}

Bytes WbmpFile(uint32_t width, uint32_t height)
{
    constexpr uint8_t kMoreGroups = 0x80;
    Bytes file{0, 0};
    for (const uint32_t size : {width, height})
    {
        // Sizes are stored in groups of 7 bits, highest first, with the top bit set on each group
        // but the last. Leading empty groups are left out: 300 gives 0x82 0x2C, and 2 gives 0x02
        // alone.
        for (uint32_t shift = 28; shift != 0; shift -= 7)
        {
            if (size >> shift != 0)
                file.push_back(static_cast<uint8_t>(size >> shift | kMoreGroups));
        }
        file.push_back(size & 0x7F);
    }
    // Each row fills whole bytes, so the width is rounded up to a multiple of 8 before the bytes
    // are counted.
    const Bytes rows = test::RandomBytes(size_t{(width + 7) / 8} * height, 3);
    file.insert(file.end(), rows.begin(), rows.end());
    return file;
}

} // namespace

TEST_CASE(
    "A row of samples wider than the page's window is read a piece at a time, into the pixels that it gives whole")
{
    const uint32_t bits = WideColumns(1);
    const uint32_t greys = WideColumns(8);
    const uint32_t colours = WideColumns(24);
    struct Wide
    {
        const char* name;
        Bytes file;
        ResultCode answer;
    };
    // The factors after the widths are two rows times the bytes or samples of a pixel. The cut of
    // 150'001 is odd on purpose: it leaves half of a 2-byte sample at the end of the data.
    const Wide wides[] = {
        {"text bits, the last row cut", Cut(Joined(Sizes("P1", bits, 2), TextSamples(size_t{bits} * 2, 2)), bits / 2),
         kFormatDamagedImage},
        {"text greys of 4 bits", Joined(Sizes("P2", greys, 2) + "15\n", TextSamples(size_t{greys} * 2, 16)), kOk},
        {"text colours", Joined(Sizes("P3", colours, 2) + "255\n", TextSamples(size_t{colours} * 6, 256)), kOk},
        {"bits", Joined(Sizes("P4", bits, 2), test::RandomBytes(size_t{(bits + 7) / 8} * 2, 4)), kOk},
        {"greys", Joined(Sizes("P5", greys, 2) + "255\n", test::RandomBytes(size_t{greys} * 2, 5)), kOk},
        {"greys, cut inside a piece",
         Cut(Joined(Sizes("P5", greys, 2) + "255\n", test::RandomBytes(size_t{greys} * 2, 5)), 70'000),
         kFormatDamagedImage},
        {"greys of 100 levels", Joined(Sizes("P5", greys, 2) + "99\n", test::RandomBytes(size_t{greys} * 2, 6)), kOk},
        {"greys of 16 bits, cut inside a piece",
         Cut(Joined(Sizes("P5", greys, 2) + "65535\n", test::RandomBytes(size_t{greys} * 4, 7)), 150'001),
         kFormatDamagedImage},
        {"colours", Joined(Sizes("P6", colours, 2) + "255\n", test::RandomBytes(size_t{colours} * 6, 8)), kOk},
        {"wireless bitmap", WbmpFile(bits, 2), kOk},
    };
    for (const Wide& wide : wides)
    {
        CAPTURE(std::string(wide.name));
        test::CheckReadInPieces(wide.file, wide.answer, kWideRowBytes);
    }
}
