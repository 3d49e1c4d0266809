// Decodes a bi-level image entity of one bit plane and one resolution layer (the profile of ITU-T T.85) with
// jbig-kit's line decoder. That keeps only the last lines that its templates look at and hands over each line as it is
// finished, so the lines go straight to the page, a band of its window at a time, and a line wider than the window a
// piece at a time: a picture of millions of lines costs the decoder a few of them.
#pragma once

#include "imaging/formats/standard/page_rows.h"

#include <span>

inline constexpr size_t kJbigHeaderBytes = 20;

// What the decoder keeps of a picture `width` columns wide, coded with `options`, the header's last byte.
uint64_t JbigLineBytes(uint32_t width, uint8_t options);

// Reads the entity whose header is `header` from the stream's position, which follows the header, to its end, and
// fills the page's rows, with a progress unit for each byte and each row. Data that ends before the picture does
// answers a corrupt file, and so does data that breaks the standard. kFormatUnsupportedFile stands for a feature that
// this decoder lacks but that the decoder of the whole standard may read; `rowsStored` then tells which rows of the
// page hold lines.
ResultCode DecodeJbigLines(CStream& stream, std::span<const uint8_t, kJbigHeaderBytes> header, PageInfo& info,
                           RowProgress& progress, uint32_t& rowsStored);
