// The segment that defines the symbols which text regions place (T.88 7.4.2).
#pragma once

#include "codecs/jbig2/coding/symbol_decoder.h"
#include "codecs/jbig2/segments/segment.h"

namespace jbig2
{

class CJbig2SymbolDictionary final : public CJbig2Segment
{
public:
    using CJbig2Segment::CJbig2Segment;

    // What the segment is to encode, ordered by height.
    void SetSymbols(Vector<Owned<CJbig2Bitmap>> symbols);

    const SymbolList& Symbols() const { return m_exported.symbols; }

private:
    bool UsesReferredSegments() const override { return true; }
    ResultCode DecodeData(CJbig2Page& page, ByteReader& in) override;
    ResultCode DecodeHuffman(CSymbolDecoder& decoder, uint32_t flags, ByteSpan data);
    ResultCode EncodeData(CJbig2Page& page, ByteBuffer& data) override;
    SymbolContexts InitialContexts(const SymbolCoding& coding, uint32_t flags) const;

    ExportedSymbols m_exported;
    SymbolContexts m_retainedContexts;
};

// The symbols of all dictionaries that `user` refers to, one dictionary after the other.
ResultCode CollectSymbols(const CJbig2Segment& user, CWorkBudget& budget, SymbolList& symbols);

} // namespace jbig2
