// Decodes the data of one GIF image over what a page already shows.
#pragma once

#include "codecs/lzw/lzw_code_reader.h"
#include "codecs/lzw/lzw_strings.h"
#include "imaging/formats/standard/gif/gif_input.h"
#include "imaging/formats/standard/gif/gif_lzw_coder.h"
#include "imaging/formats/standard/gif/gif_structure.h"
#include "imaging/formats/standard/page_rows.h"

class GifLzwDecoder : GifLzwCoder
{
public:
    // The input is at the first sub-block. What lies outside the page is dropped.
    GifLzwDecoder(GifInput& input, const GifImageRecord& image, PageInfo& page, RowProgress& progress)
        : m_input(input), m_image(image), m_page(page), m_progress(progress), m_rowWidth(RectWidth(image.area))
    {
    }

    // Data that ends early is no failure. More pixels than the image has give a warning.
    ResultCode Decode(uint32_t minimumCodeSize);

private:
    static constexpr uint32_t kNoCode = UINT16_MAX;

    ResultCode DecodeCodes();
    uint32_t GetCode();
    bool ReadSubBlock();
    ResultCode WriteWholeRows();
    ResultCode WriteOutput(ByteSpan pixels);
    void AdvanceRow();

    GifInput& m_input;
    const GifImageRecord& m_image;
    PageInfo& m_page;
    RowProgress& m_progress;
    const uint32_t m_rowWidth;

    LzwInput m_unread; // the sub-block
    uint64_t m_bits = 0;
    uint32_t m_bitCount = 0;

    Owned<lzw::StringTable> m_table;
    ByteBuffer m_pixels; // has room for a row and the longest string
    uint32_t m_pixelCount = 0;
    uint32_t m_row = 0;
    uint32_t m_pass = 0;

    std::array<uint8_t, kGifLargestSubBlock> m_subBlock;
};
