// Splits a page into its 8-connected components, and makes one symbol of all those that look exactly alike.
#pragma once

#include "codecs/jbig2/segments/text_region.h"

#include <map>

namespace jbig2
{

struct PageSymbols
{
    Vector<Owned<CJbig2Bitmap>> symbols; // ordered by height, width and pixel count
    Vector<SymbolInstance> instances;    // ordered by their first pixel, in reading order
    bool inverted = false;               // a mostly black page: the components are white, on black symbols
};

class CJbig2SymbolExtractor
{
public:
    // Fails for a page without components, for one too large or too tangled, and when memory is exhausted.
    static ResultCode Extract(const CJbig2Bitmap& page, PageSymbols& found);

private:
    struct Shape
    {
        bool operator<(const Shape& other) const;

        uint32_t pixelCount = 0;
        Owned<CJbig2Bitmap> bitmap;
    };

    explicit CJbig2SymbolExtractor(PageSymbols& found) : m_found(found) {}

    uint8_t* Cell(uint32_t x, uint32_t y) { return m_map.Data() + size_t{y + 1} * m_pitch + x + 1; }
    ResultCode MarkForeground(const CJbig2Bitmap& page);
    ResultCode FindComponents(Size page);
    Rect GrowComponent(int32_t x, int32_t y);
    ResultCode TakeComponent(const Rect& box);
    void HandOverSymbols();

    PageSymbols& m_found;
    CMemBlock m_map; // a byte for each pixel, within a border of one background cell
    uint32_t m_pitch = 0;

    // Each distinct shape, with its number in the order of finding.
    std::map<Shape, uint32_t, std::less<>, MemAllocator<std::pair<const Shape, uint32_t>>> m_shapes;
};

} // namespace jbig2
