// Reads the pixels of a TGA file in the order in which it stores them.
#pragma once

#include "imaging/formats/standard/page_rows.h"
#include "imaging/formats/standard/tga/tga_records.h"

// The stream is at the pixels. Data that ends early gives a warning.
ResultCode Tga_ReadPixels(CStream& stream, const TgaHeader& header, PageInfo& info, RowProgress& progress);
