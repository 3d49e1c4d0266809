// The values of symbol dictionaries and text regions, whichever of the two entropy codings they come in.
#pragma once

#include "codecs/jbig2/coding/huffman_table.h"
#include "codecs/jbig2/coding/refinement.h"

namespace jbig2
{

// Each has an integer procedure or a Huffman table of its own.
enum class Field : uint32_t
{
    HeightDelta,    // IADH, SDHUFFDH
    WidthDelta,     // IADW, SDHUFFDW
    BitmapSize,     // SDHUFFBMSIZE
    InstanceCount,  // IAAI, SDHUFFAGGINST
    ExportRun,      // IAEX
    StripDelta,     // IADT, SBHUFFDT
    FirstS,         // IAFS, SBHUFFFS
    DeltaS,         // IADS, SBHUFFDS
    OffsetInStrip,  // IAIT
    IsRefined,      // IARI
    RefinedWidth,   // IARDW, SBHUFFRDW
    RefinedHeight,  // IARDH, SBHUFFRDH
    RefinedX,       // IARDX, SBHUFFRDX
    RefinedY,       // IARDY, SBHUFFRDY
    RefinementSize, // SBHUFFRSIZE
    SymbolId,       // SBSYMCODES
};
inline constexpr uint32_t kFieldCount = ToUnderlying(Field::SymbolId) + 1;

// A failure is remembered, so several values may be read before asking for Status().
class CValueReader
{
public:
    ResultCode Status() const { return m_failed ? kJbig2Failed : kOk; }

    // Out of band after a failure too, which ends any list.
    virtual CodedValue ReadListItem(Field field) = 0;

    // Out of band is a failure here, and gives 0.
    int64_t Read(Field field);

    // For the fields that Huffman coding stores as `bits` plain bits.
    virtual int64_t ReadSmall(Field field, uint32_t bits) = 0;
    virtual uint32_t ReadSymbolId() = 0;
    virtual ResultCode ReadRefinement(const CJbig2RefineParams& params, const Reference& reference,
                                      ContextArray& contexts, CJbig2Bitmap& target) = 0;

protected:
    ~CValueReader() = default;

    bool m_failed = false;
};

class CArithmeticReader final : public CValueReader
{
public:
    CArithmeticReader(ByteSpan data, uint32_t idLength) : m_decoder(data), m_coders(kFieldCount), m_ids(idLength) {}

    CMqDecoder& Decoder() { return m_decoder; }

    CodedValue ReadListItem(Field field) override;
    int64_t ReadSmall(Field field, uint32_t) override { return Read(field); }
    uint32_t ReadSymbolId() override { return m_ids.Decode(m_decoder); }
    ResultCode ReadRefinement(const CJbig2RefineParams& params, const Reference& reference, ContextArray& contexts,
                              CJbig2Bitmap& target) override;

private:
    CMqDecoder m_decoder;
    Vector<CJbig2IntCoder> m_coders;
    CJbig2IdCoder m_ids;
};

class CHuffmanReader final : public CValueReader
{
public:
    // Symbol numbers are `idLength` plain bits, unless they are given a table.
    CHuffmanReader(ByteSpan data, uint32_t idLength) : m_data(data), m_bits(data), m_idLength(idLength) {}

    // A field that is read needs a table first.
    void SetTable(Field field, const CJbig2HuffmanTable& table) { m_tables[ToUnderlying(field)] = &table; }

    // Reads the codes of a text region's symbols into `table`, and uses them from then on (T.88 7.4.3.1.7).
    ResultCode ReadSymbolIdTable(uint32_t symbolCount, CJbig2HuffmanTable& table);

    // `count` bytes from the next byte boundary on; fewer when the data ends.
    ByteSpan ReadBytes(uint64_t count);

    CodedValue ReadListItem(Field field) override;
    int64_t ReadSmall(Field, uint32_t bits) override { return m_bits.Read(bits); }
    uint32_t ReadSymbolId() override;
    ResultCode ReadRefinement(const CJbig2RefineParams& params, const Reference& reference, ContextArray& contexts,
                              CJbig2Bitmap& target) override;

private:
    ByteSpan m_data;
    BitReader m_bits;
    uint32_t m_idLength;
    std::array<const CJbig2HuffmanTable*, kFieldCount> m_tables{};
};

} // namespace jbig2
