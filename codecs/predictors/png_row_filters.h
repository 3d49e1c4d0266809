// The five row filters of PNG (ISO/IEC 15948, filter method 0), which are also the PNG predictors of PDF.
#pragma once

#include "foundation/bytes.h"
#include "foundation/memory/owned.h"

enum class PngFilterType : uint8_t
{
    None,
    Sub,
    Up,
    Average,
    Paeth,
};

// The filters among which PngFilterRow may choose.
enum class PngFilterSet : uint32_t
{
    None = 0x08,
    Sub = 0x10,
    Up = 0x20,
    Average = 0x40,
    Paeth = 0x80,
    All = 0xF8,
};
DEFINE_FLAG_OPERATORS(PngFilterSet)

constexpr PngFilterSet PngFilterSetOf(PngFilterType type)
{
    return static_cast<PngFilterSet>(ToUnderlying(PngFilterSet::None) << ToUnderlying(type));
}

// What PngFilterRow keeps from row to row, and the room in which it tries the filters.
class PngFilterBuffers
{
public:
    // Starts an image whose rows have up to `rowBytes` bytes of samples; false when memory is exhausted.
    [[nodiscard]] bool Allocate(uint32_t rowBytes);

    // The unfiltered samples of the row above: zeros before the first row.
    uint8_t* Previous() const { return m_block.Data(); }

    // Room for the samples of a row under any filter but None.
    uint8_t* Candidate(PngFilterType type) const { return m_block.Data() + m_rowBytes * ToUnderlying(type); }

private:
    CMemBlock m_block;
    size_t m_rowBytes = 0;
};

// Undoes a filter in place. `row` holds the samples without their type byte, and `previous` as many unfiltered ones of
// the row above. An unknown type leaves the row as it is.
void PngUnfilterRow(MutableByteSpan row, const uint8_t* previous, uint32_t bitsPerPixel, PngFilterType type);

// Undoes the filters of a group of rows in place, as PngUnfilterRow would undo them a row at a time: each row is its
// filter type followed by `rowBytes` samples, `rowBytes + 1` bytes after the row before, and `above` holds the
// unfiltered samples of the row above the first. Rows of a few bytes cost a few instructions each rather than a call.
// False where a type is unknown, which leaves its row as it is.
bool PngUnfilterRows(MutableByteSpan rows, uint32_t rowBytes, const uint8_t* above, uint32_t bitsPerPixel);

// The bytes of a row that the filters look back: those of a pixel, and at least one.
uint32_t PngFilterReach(uint32_t bitsPerPixel);

// Undoes a filter in place on a piece of a row that is too wide to hold whole. The first PngFilterReach bytes of
// `piece`, and of `previous`, hold the unfiltered bytes just before the piece in its row and in the row above (zeros
// at the start of a row) and stay as they are; the rest is undone as PngUnfilterRow would undo it in the whole row.
void PngUnfilterRowPiece(MutableByteSpan piece, const uint8_t* previous, uint32_t bitsPerPixel, PngFilterType type);

// Applies the allowed filter that leaves the smallest differences, the lowest type among equals. `row` is one byte that
// receives the type, followed by the samples.
void PngFilterRow(MutableByteSpan row, uint32_t bitsPerPixel, PngFilterBuffers& buffers, PngFilterSet allowed);
