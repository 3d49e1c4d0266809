// Converts the pixels of a page into another format, one row at a time. The order of use: Begin, Prepare, and then
// ConvertRow once for each row from the top.
#pragma once

#include "imaging/colour/index_mapper.h"
#include "imaging/pixels/row_converters.h"
#include "imaging/pixels/rows.h"
#include "imaging/pixels/tone.h"
#include "imaging/results.h"

// What PixelConverter_Begin answers. The code's number counts the progress reports that Prepare will begin and end.
inline constexpr ResultCode kConvertsDirectly = kImgCodes.Success(0);
inline constexpr ResultCode kConvertsAfterOnePass = kImgCodes.Success(1);
inline constexpr ResultCode kConvertsAfterTwoPasses = kImgCodes.Success(2);

class CPixelConverter
{
public:
    // Of the destination only the format, the colour count and, for PaletteMode::Given, the palette are read. Takes the
    // records for palette mode and dither out of `options`, and into a true-colour destination those for gamma and the
    // blue-red swap too; they hold over the arguments. What is left is for the caller to apply to the converted page.
    ResultCode PixelConverter_Begin(const PageInfo& source, PageInfo& destination, PageOpList* options = nullptr,
                                    PaletteMode mode = PaletteMode::Optimal, bool dither = true);

    // Writes the destination's palette and colour count.
    ResultCode PixelConverter_Prepare(ProgressRecord& progress);

    ResultCode PixelConverter_ConvertRow(uint8_t* row);

    // Converts every row, into a frame buffer of the source's size.
    ResultCode PixelConverter_ConvertAll(CFrameBuffer& frame, ProgressRecord& progress);

    void PixelConverter_Reset();

private:
    struct Options
    {
        PaletteMode mode = PaletteMode::Optimal;
        bool dither = true;
        bool swapBlueRed = false;
        double gamma = 0; // none unless above 0

        // False for a record that is left to the caller.
        bool Take(const PageOp& op, bool toTrueColour);
    };

    void ConvertToIndices(const uint8_t* source, uint8_t* row);
    void ConvertToColours(const uint8_t* source, uint8_t* row) const;

    const PageInfo* m_source = nullptr;
    PageInfo* m_destination = nullptr;
    Options m_options;
    uint32_t m_nextRow = 0;
    std::optional<MovingLock> m_sourceRow;

    Owned<CIndexMapper> m_mapper; // for a Mono or Indexed destination
    CMemBlock m_indices;          // one row of a Mono destination, before it is packed

    RowConverter m_convertRow = nullptr; // for the others
    ToneCurve m_tone{};
};
