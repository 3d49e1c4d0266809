// The descriptions of the writer's parameters and of the readers' properties.
#pragma once

#include "imaging/properties/param_table.h"

uint32_t Tiff_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
uint32_t Dng_DescribeParams(void* buffer, uint32_t bufferSize, ParamSide side);
