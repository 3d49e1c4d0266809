// The answers and buffer cursors of the LZW coder.
#pragma once

#include "foundation/bytes.h"

enum class LzwStatus : int32_t
{
    NoOutputBuffer = -3,
    NoInputBuffer = -2,
    NotStarted = -1, // no Begin call for this direction has succeeded
    NeedInput = 1,
    OutputFull = 2,
    EndOfData = 3,  // decoder: the end code was read and everything before it is written
    Finished = 6,   // encoder: the end code is written and delivered
    EndPending = 8, // encoder: the end code is written, but the output needs more room for it
};

template <typename Byte>
struct LzwCursor
{
    std::span<Byte> buffer;
    size_t position = 0;

    std::span<Byte> Rest() const { return buffer.subspan(position); }
};

using LzwInput = LzwCursor<const uint8_t>;
using LzwOutput = LzwCursor<uint8_t>;
