// What each standard format says of its writer's parameters and its reader's properties.
#pragma once

#include "imaging/properties/param_table.h"

// Declares one function for each of fourteen formats, all with the same signature. The caller
// gives a buffer, its size and the side it asks about, and the result is whatever
// DescribeParamTables returns for that format's tables.
uint32_t Png_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Gif_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Ico_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Pbm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Pgm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Ppm_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
// Describes nothing for the writer's side.
uint32_t Jbig_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Jbig2_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Jp2k_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Jpeg_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
// Describes nothing for the reader's side.
uint32_t Wbmp_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Jng_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Pcx_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Tga_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
