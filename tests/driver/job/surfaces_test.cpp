/*
 * Gives bitmaps to a job, draws parts of them, and checks which pixels the finished file holds.
 * AddSurf hands out a reference, each transfer widens the area of the surfaces it reads, and
 * Finish yields the surfaces cropped to those areas. HoldsPixelsOf then compares a cropped surface
 * with its source. Other tests cover the order of rows, equal checksums and surfaces that are
 * refused.
 */
#include "tests/driver/job/job_rig.h"

#include <zlib.h>

namespace
{

using jobdump::Area;

// Compares each stored pixel with the source's, bit by bit.
bool HoldsPixelsOf(const jobdump::Surface& stored, const SURFOBJ& source, bool swapped = false)
{
    const auto bitAt = [](const uint8_t* row, uint32_t index) { return row[index / 8] >> (7 - index % 8) & 1; };
    const uint32_t depth = stored.BitsPerPixel();
    for (int32_t y = stored.area.top; y < stored.area.bottom; ++y)
    {
        const uint8_t* from = static_cast<const uint8_t*>(source.pvScan0) + y * source.lDelta;
        const uint8_t* to = stored.pixels.data() + (y - stored.area.top) * stored.rowLength;
        for (int32_t x = stored.area.left; x < stored.area.right; ++x)
        {
            for (uint32_t bit = 0; bit < depth; ++bit)
            {
                // Exchanges the first and third byte of a pixel: bit 3 is looked up at 19 and bit
                // 17 at 1, while bit 9 stays.
                const uint32_t sourceBit = swapped && bit / 8 % 2 == 0 ? bit ^ 16 : bit;
                if (bitAt(to, (x - stored.area.left) * depth + bit) != bitAt(from, x * depth + sourceBit))
                    return false;
            }
        }
    }
    return true;
}

// Source and target are the same rectangle and there is no clip, so the area given is the area
// read.
void Use(JobRig& rig, JobRef surface, const RECTL& area)
{
    const CopyRefs refs{.source = surface};
    CHECK(DAPI_2k_Job_OperAlphaBlend(rig.job, &refs, 0, nullptr, &area, &area));
}

} // namespace

TEST_CASE("bitmaps of every depth are cropped to what was used, from memory and from a temporary file")
{
    JobRig rig;
    const std::vector<uint32_t> palette(256, 0x00112233);
    const XLATEOBJ fullTable{.cEntries = 256, .pulXlate = palette.data()};
    // At 61 the largest bitmap has 61 * 61 * 4 = 14884 bytes and stays in memory. At 801 even one
    // bit a pixel takes over 80000 bytes and goes to a file.
    for (const int32_t side : {61, 801})
    {
        for (uint32_t formatClass = 1; formatClass <= 6; ++formatClass)
        {
            CAPTURE(side);
            CAPTURE(formatClass);
            const TestBitmap bitmap(side, side, formatClass);
            rig.StartJobAndPage();
            REQUIRE(DAPI_2k_Job_AddSurf(rig.job, &bitmap.surface, nullptr) == 1);
            REQUIRE(DAPI_2k_Job_AddSurf(rig.job, &bitmap.surface, &fullTable) == 2);
            // The colour table is part of what makes a surface, and the same pixels without one
            // are found again as 1.
            CHECK(DAPI_2k_Job_AddSurf(rig.job, &bitmap.surface, nullptr) == 1);
            // Two files for two surfaces: the repeated addition leaves none behind.
            CHECK(std::ranges::count_if(rig.TemporaryFiles(), [](auto& name) { return name.starts_with(L"dui"); }) ==
                  (side == 801 ? 2 : 0));
            // Left and right, and top and bottom, are mirrored here. Together with the next use
            // the area becomes 13, 20, 35, 40.
            Use(rig, 1, {30, 40, 13, 20});
            Use(rig, 1, {20, 30, 35, 35});
            // Reaches 100 pixels past the edges, which must cut it.
            Use(rig, 2, {side - 21, side - 5, side + 100, side + 100});

            const jobdump::JobFile& file = rig.Finish();
            // The left edge moves down to a whole byte: 13 becomes 8 with eight pixels to a byte,
            // 12 with two, and stays 13 from one byte a pixel on. The right edge is not rounded.
            const int32_t left = formatClass == 1 ? 8 : formatClass == 2 ? 12 : 13;
            CHECK(file.surfaces.at(0).area == Area{left, 20, 35, 40});
            CHECK(HoldsPixelsOf(file.surfaces[0], bitmap.surface));
            // One bit a pixel without a table gets black and white.
            CHECK(WordsOf(file.surfaces[0].colours) == (formatClass == 1 ? Words{0, 0xFFFFFF} : Words{}));
            CHECK(file.surfaces.at(1).area.right == side);
            // With a colour table, pixels of 24 and 32 bits are stored with their first and third
            // byte exchanged, as are the table's colours.
            CHECK(HoldsPixelsOf(file.surfaces[1], bitmap.surface, formatClass >= 5));
            CHECK(WordsOf(file.surfaces[1].colours) == Words(256, 0x00332211));
        }
    }
}

TEST_CASE("each transfer marks the parts of its source and its mask that it reads")
{
    JobRig rig;
    rig.StartJobAndPage();
    for (uint32_t seed = 1; seed <= 11; ++seed)
    {
        // The seed makes the pixels differ. Equal bitmaps would share a reference, and the areas
        // could not be told apart.
        const TestBitmap bitmap(100, 100, 3, seed);
        REQUIRE(DAPI_2k_Job_AddSurf(rig.job, &bitmap.surface, nullptr) == seed);
    }
    // Cuts 5 columns from the left of the target, so the blit reads its source from 1 + 5 = 6 on.
    const CLIPOBJ clip{.rclBounds = {505, 0, 1000, 1000}, .iDComplexity = 1};
    const RECTL target{500, 600, 520, 630};
    const RECTL source{10, 20, 30, 40};
    const POINTL point{1, 2};
    const POINTFIX corners[3] = {};
    const BlitRefs blit{.source = 1, .mask = 2}, stretch{.source = 4, .mask = 5}, slant{.source = 6, .mask = 7};
    const CopyRefs copy{.source = 3}, transparent{.source = 8};

    DAPI_2k_Job_OperBitBlt(rig.job, &blit, &clip, &target, &point, &point, nullptr, 0);
    DAPI_2k_Job_OperCopyBits(rig.job, &copy, nullptr, &target, &point);
    DAPI_2k_Job_OperStretchBlt(rig.job, &stretch, nullptr, &target, &source, &point, nullptr, 0);
    DAPI_2k_Job_OperPlgBlt(rig.job, &slant, nullptr, &source, &point, nullptr, corners, 0);
    DAPI_2k_Job_OperTBlt(rig.job, &transparent, nullptr, &target, &source, 0, 0);
    // The blit has already marked this mask as whole, and a smaller use must not shrink it.
    Use(rig, blit.mask, source);
    // Extreme edges, whose difference does not fit in 32 bits, are cut to the bitmap.
    Use(rig, 9, {INT32_MIN, -5, INT32_MAX, 7});
    Use(rig, 10, {200, 300, 400, 500});

    const Area whole{0, 0, 100, 100}, read{10, 20, 30, 40}, masked{1, 2, 21, 22};
    // In order of reference. A stretched or slanted transfer reads its mask from the point on, in
    // the size of the source: 1 + 20 and 2 + 20. Surface 10 was used only outside itself and is
    // empty, while 11 was never used and is kept whole.
    const Area expected[] = {{6, 2, 21, 32}, whole,          {1, 2, 21, 32},       read, masked, read, masked,
                             read,           {0, 0, 100, 7}, {100, 100, 100, 100}, whole};
    CHECK(std::ranges::equal(rig.Finish().surfaces, expected, {}, &jobdump::Surface::area));
}

TEST_CASE("rows are taken from the first scan line on, and compressed bitmaps whole")
{
    JobRig rig;
    rig.StartJobAndPage();
    const TestBitmap bitmap(9, 5, 5);
    SURFOBJ bottomUp = bitmap.surface;
    // Row 0 is now the last in memory, and the negative step leads back to the start of the
    // buffer.
    bottomUp.pvScan0 = bitmap.pixels.data() + 4 * bottomUp.lDelta;
    bottomUp.lDelta = -bottomUp.lDelta;
    bottomUp.fjBitmap = 0;
    SURFOBJ withoutScanLine = bottomUp;
    withoutScanLine.pvScan0 = nullptr;
    const TestBitmap compressed(200, 200, 9);
    for (const SURFOBJ& surface : {bottomUp, withoutScanLine, compressed.surface})
        Use(rig, DAPI_2k_Job_AddSurf(rig.job, &surface, nullptr), {1, 1, 8, 4});

    const jobdump::JobFile& file = rig.Finish();
    REQUIRE(file.surfaces.size() == 3);
    CHECK(file.surfaces[0].topDown == 0);
    CHECK(HoldsPixelsOf(file.surfaces[0], bottomUp));
    // Without a first scan line the rows are taken from pvBits downwards, whatever the sign of
    // lDelta.
    CHECK(HoldsPixelsOf(file.surfaces[1], bitmap.surface));
    CHECK(std::ranges::equal(file.surfaces[2].pixels, compressed.pixels));
}

TEST_CASE("bitmaps with the same checksum are told apart by their bytes")
{
    JobRig rig;
    rig.StartJobAndPage();
    JobRef expected = 0;
    // 1024 and 160000 bytes, to compare both a small bitmap and one large enough for a temporary
    // file.
    for (const int32_t side : {16, 200})
    {
        // Data that ends in its own CRC always has the same CRC.
        TestBitmap bitmap(side, side, 6);
        bitmap.surface.lDelta = side * 4;
        const uint32_t checked = side * side * 4 - 4;
        for (int variant = 0; variant < 2; ++variant)
        {
            // Changes one byte under the checksum, which is then written anew into the last four
            // bytes.
            ++bitmap.pixels[checked - 1];
            StoreLe<uint32_t>(&bitmap.pixels[checked], crc32(0, bitmap.pixels.data(), checked));
            CHECK(DAPI_2k_Job_AddSurf(rig.job, &bitmap.surface, nullptr) == ++expected);
        }
    }
}

TEST_CASE("a surface that makes no sense is refused")
{
    JobRig rig;
    rig.StartJobAndPage();
    const uint8_t pixel = 0;
    // In turn: no bits, no format, a negative width, a row of 2^30 * 4 bytes and an image of 2^16
    // * 2^16 bytes. The last two are both 0 in 32 bits.
    const SURFOBJ surfaces[] = {
        {.sizlBitmap = {1, 1}, .iBitmapFormat = 3},
        {.sizlBitmap = {1, 1}, .pvBits = &pixel, .iBitmapFormat = 0},
        {.sizlBitmap = {-1, 1}, .pvBits = &pixel, .iBitmapFormat = 3},
        {.sizlBitmap = {0x40000000, 1}, .pvBits = &pixel, .iBitmapFormat = 6},
        {.sizlBitmap = {0x10000, 0x10000}, .pvBits = &pixel, .iBitmapFormat = 3},
    };
    for (const SURFOBJ& surface : surfaces)
        CHECK(DAPI_2k_Job_AddSurf(rig.job, &surface, nullptr) == kNoObject);
    CHECK(rig.Finish().surfaces.empty());
}
