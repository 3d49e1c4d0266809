/*
 * Tests the choice of a PNG row filter and the undoing of filters. Filtering keeps the previous
 * row in its buffers, so rows have to be passed from top to bottom. Undoing comes in three forms,
 * for a single row, for a piece of a row and for a group of rows with their type bytes. The
 * single-row form is checked with literal values and then serves as the reference for the other
 * two.
 */
#include "codecs/predictors/png_row_filters.h"
#include "tests/support/test.h"

#include <algorithm>

using test::Bytes;

TEST_CASE("the allowed filter with the lowest score is chosen, and the earliest among equals")
{
    using enum PngFilterSet;
    // The first expected byte is the chosen type, 0 to 4 for None, Sub, Up, Average and Paeth. A
    // score is the sum of the filtered bytes' magnitudes, taken as signed: 255, 1, 255 scores 3
    // unfiltered, but 1 + 2 + 2 = 5 with Sub. In the last case Sub scores 60, Average 35 and Paeth
    // 10.
    const struct
    {
        const char* name;
        Bytes above, samples;
        PngFilterSet allowed;
        Bytes expected;
    } cases[] = {
        {"zeros stay unfiltered", {0, 0, 0}, {0, 0, 0}, All, {0, 0, 0, 0}},
        {"equal bytes", {0, 0, 0}, {9, 9, 9}, None | Sub, {1, 9, 0, 0}},
        {"Sub before Paeth", {0, 0, 0}, {9, 9, 9}, All, {1, 9, 0, 0}},
        {"Up before Paeth", {5, 90, 7}, {5, 90, 7}, All, {2, 0, 0, 0}},
        {"bytes count as signed", {0, 0, 0}, {255, 1, 255}, None | Sub, {0, 255, 1, 255}},
        {"a single filter is not scored", {0, 0, 0}, {0, 9, 0}, Sub, {1, 0, 9, 247}},
        {"None must be allowed to win", {9, 9, 9}, {0, 0, 0}, Up | Average, {3, 252, 252, 252}},
        {"Paeth wins", {10, 60, 60}, {20, 60, 60}, Sub | Average | Paeth, {4, 10, 0, 0}},
    };
    for (const auto& test : cases)
    {
        INFO(std::string(test.name));
        // Fresh buffers for each case, so no row of the previous case serves as the one above.
        PngFilterBuffers buffers;
        REQUIRE(buffers.Allocate(3));
        Bytes row;
        // The first pass only makes its samples the row above for the second; its own result is
        // overwritten.
        for (const Bytes& samples : {test.above, test.samples})
        {
            // Byte 0 is room for the type. 0xFF is no valid type, so a filter that failed to set
            // it would be noticed.
            row = {0xFF, samples[0], samples[1], samples[2]};
            PngFilterRow(row, 8, buffers, test.allowed);
        }
        CHECK(row == test.expected);
    }
}

TEST_CASE("unfiltering ignores unknown types, and stops at the end of a row that is shorter than a pixel")
{
    const Bytes above{10, 20, 30};
    // Even 24 bits are more than the two bytes given first. With UINT32_MAX, adding 7 to round up
    // to bytes would wrap in 32 bits.
    for (const uint32_t bitsPerPixel : {24u, 2048u, UINT32_MAX})
    {
        Bytes row{1, 2, 3};
        // No byte has a left neighbour, so Paeth predicts from above alone: 1 + 10 = 11 and 2 + 20
        // = 22. The third byte lies outside the span and stays 3.
        PngUnfilterRow(MutableByteSpan(row).first(2), above.data(), bitsPerPixel, PngFilterType::Paeth);
        PngUnfilterRow(row, above.data(), bitsPerPixel, PngFilterType{5});
        CHECK(row == Bytes{11, 22, 3});
    }
}

TEST_CASE("a row unfiltered a piece at a time, with the bytes before each piece carried, equals the row unfiltered "
          "whole")
{
    constexpr size_t kRowBytes = 96;
    Bytes above(kRowBytes), filtered(kRowBytes);
    for (size_t i = 0; i < kRowBytes; ++i)
    {
        above[i] = static_cast<uint8_t>(i * 37 + 11);
        filtered[i] = static_cast<uint8_t>(i * 91 + 200);
    }
    for (const uint32_t bitsPerPixel : {4u, 8u, 24u, 48u, 64u})
    {
        for (uint8_t type = 0; type <= ToUnderlying(PngFilterType::Paeth); ++type)
        {
            // Pieces of 8 and 40 bytes split the six-byte pixels of 48 bits, and 40 leaves a
            // shorter last piece of 16.
            for (const size_t pieceBytes : {8u, 24u, 40u})
            {
                CAPTURE(bitsPerPixel);
                CAPTURE(int{type});
                CAPTURE(pieceBytes);
                Bytes whole = filtered;
                PngUnfilterRow(whole, above.data(), bitsPerPixel, PngFilterType{type});

                // The reach must not exceed the smallest piece, 8 bytes, or the indices below
                // would fall before the row's start at the second piece.
                const size_t reach = PngFilterReach(bitsPerPixel);
                Bytes piece(reach + pieceBytes), pieceAbove(reach + pieceBytes), joined;
                for (size_t start = 0; start < kRowBytes; start += pieceBytes)
                {
                    const size_t count = std::min(pieceBytes, kRowBytes - start);
                    for (size_t i = 0; i < reach; ++i)
                    {
                        // The bytes to the left come from the finished output, because the filters
                        // predict from restored values and not from filtered ones. At the row's
                        // start they count as zero.
                        piece[i] = start == 0 ? 0 : joined[start - reach + i];
                        pieceAbove[i] = start == 0 ? 0 : above[start - reach + i];
                    }
                    std::copy_n(filtered.begin() + static_cast<ptrdiff_t>(start), count, piece.begin() + reach);
                    std::copy_n(above.begin() + static_cast<ptrdiff_t>(start), count, pieceAbove.begin() + reach);
                    // The span begins with the carried bytes, which are context only; just what
                    // follows them is appended to the result.
                    PngUnfilterRowPiece(MutableByteSpan(piece).first(reach + count), pieceAbove.data(), bitsPerPixel,
                                        PngFilterType{type});
                    joined.insert(joined.end(), piece.begin() + reach,
                                  piece.begin() + static_cast<ptrdiff_t>(reach + count));
                }
                CHECK(joined == whole);
            }
        }
    }
}

TEST_CASE("a group of rows is unfiltered as each row would be on its own, and an unknown type stays as it is")
{
    constexpr size_t kRows = 12; // every type and an unknown one, each twice
    for (const uint32_t bitsPerPixel : {1u, 8u, 16u, 24u, 48u})
    {
        for (const uint32_t rowBytes : {1u, 2u, 3u, 7u})
        {
            CAPTURE(bitsPerPixel);
            CAPTURE(rowBytes);
            const size_t stride = size_t{rowBytes} + 1;
            Bytes group(kRows * stride), above(rowBytes);
            for (size_t i = 0; i < group.size(); ++i)
                group[i] = static_cast<uint8_t>(i * 73 + 29);
            // Types run from 0 to 5, and 5 is the unknown one.
            for (size_t row = 0; row < kRows; ++row)
                group[row * stride] = static_cast<uint8_t>(row % 6);
            for (size_t i = 0; i < above.size(); ++i)
                above[i] = static_cast<uint8_t>(i * 41 + 170);

            Bytes expected = group;
            const uint8_t* previous = above.data();
            for (size_t row = 0; row < kRows; ++row)
            {
                uint8_t* const samples = expected.data() + row * stride;
                // Rows must go from top to bottom, as each needs the restored samples of the one
                // before. An unknown type leaves its row unchanged, yet that row still serves as
                // the one above the next.
                PngUnfilterRow({samples + 1, rowBytes}, previous, bitsPerPixel, PngFilterType{*samples});
                previous = samples + 1;
            }
            // False reports that an unknown type was met, but the rows after it are restored all
            // the same. The comparison includes the type bytes, which must stay.
            CHECK_FALSE(PngUnfilterRows(group, rowBytes, above.data(), bitsPerPixel));
            CHECK(group == expected);

            // Two rows of types None and Paeth, both known, so the result has to be true.
            Bytes known(2 * stride, 0);
            known[stride] = ToUnderlying(PngFilterType::Paeth);
            CHECK(PngUnfilterRows(known, rowBytes, above.data(), bitsPerPixel));
        }
    }
}
