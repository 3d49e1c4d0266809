/*
 * Decodes a JBIG2 stream by giving the codec the parts of one file in order: an identification and
 * header made here, the globals if there are any, then the stream's own blocks. DecodeImage drives
 * this, and TakePage then copies the first page into m_rows, which the returned span points to.
 * Feed and UnlessAtEnd work as a pair: refused data ends a block loop early with kPdfEndOfData,
 * which then counts as success.
 */
#include "pdf/filters/jbig2_filter.h"

#include "codecs/jbig2/jbig2_codec.h"
#include "foundation/scope_exit.h"
#include "pdf/objects/stream.h"

namespace
{

constexpr std::string_view kGlobalsKey = "JBIG2Globals";

// What follows the identification in a file's header: sequential organisation, and a page count of 0.
constexpr uint8_t kSequentialFile[] = {1, 0, 0, 0, 0};

// Each level of globals that have globals makes a filter of its own, so no object sees the whole chain.
constinit thread_local bool t_readingGlobals = false;

// Once the codec refuses input, the page is made of what it has taken.
ResultCode Feed(CJbig2Codec& codec, ByteSpan data)
{
    return Failed(codec.Write(data)) ? kPdfEndOfData : kOk;
}

ResultCode UnlessAtEnd(ResultCode result)
{
    return result == kPdfEndOfData ? kOk : result;
}

} // namespace

PdfJbig2Filter::PdfJbig2Filter(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
    : PdfWholeImageFilter(std::move(source))
{
    // Globals of another kind than a stream are ignored, and the filter then works as if it had
    // none.
    const CPdfObject* globals = parameters ? parameters->Get(kGlobalsKey) : nullptr;
    if (!globals || globals->GetType() != PdfObjectKind::Stream)
        return;
    m_globals = globals->Clone();
    // A constructor cannot return a result, so it is kept for CheckParameters and DecodeImage.
    m_construction = globals->CanClone() ? PdfAllocated(m_globals) : kPdfInvalidPropertyType;
}

bool PdfJbig2Filter::IsSameFilter(const PdfStreamReader* other) const
{
    // This has to come first, because the cast below is valid only for a filter of this class.
    if (!PdfStreamReader::IsSameFilter(other))
        return false;
    const CPdfObject* theirs = static_cast<const PdfJbig2Filter*>(other)->m_globals.get();
    return m_globals ? m_globals->IsEqual(theirs) : !theirs;
}

Owned<CPdfObject> PdfJbig2Filter::MakeDecodeParms() const
{
    if (!m_globals)
        return PdfStreamReader::MakeDecodeParms();
    auto dictionary = MakeOwned<CPdfDictionary>();
    if (!dictionary || Failed(dictionary->Set(kGlobalsKey, m_globals->Clone())))
        return nullptr;
    return dictionary;
}

ResultCode PdfJbig2Filter::DecodeImage(ByteSpan& image)
{
    RETURN_IF_FAILED(m_construction);
    CJbig2Codec codec;
    codec.OpenDecoder(Jbig2Input::File);
    // The codec is opened for a whole file, so it needs these bytes before any segment.
    RETURN_IF_FAILED(PdfAllocated(Succeeded(codec.Write(kJbig2FileId)) && Succeeded(codec.Write(kSequentialFile))));
    // The globals go in ahead of the stream's own data, whose segments may refer to them.
    if (m_globals)
        RETURN_IF_FAILED(FeedGlobals(codec));
    RETURN_IF_FAILED(UnlessAtEnd(ForEachSourceBlock([&](ByteSpan block) { return Feed(codec, block); })));
    RETURN_IF_FAILED(TakePage(codec));
    image = m_rows.Span();
    return kOk;
}

ResultCode PdfJbig2Filter::FeedGlobals(CJbig2Codec& codec)
{
    // Reading the globals can run another filter of this class on the same thread. If that one has
    // globals too, it finds the flag set and stops here.
    if (std::exchange(t_readingGlobals, true))
        return kPdfLoadCycle;
    // Made only after the check, so that a refused inner call leaves the outer call's flag set.
    const ScopeExit leave([] { t_readingGlobals = false; });

    const CPdfStream* stream = m_globals->AsStream();
    if (!stream)
        return kPdfStreamCorrupted;
    Owned<PdfStreamReaderHandle> reader;
    RETURN_IF_FAILED(stream->GetReader(reader, CPdfStream::kAllFilters, budget));
    return UnlessAtEnd(PdfForEachBlock(*reader, [&](ByteSpan block) {
        RETURN_IF_FAILED(Charge(block.size()));
        return Feed(codec, block);
    }));
}

ResultCode PdfJbig2Filter::TakePage(CJbig2Codec& codec)
{
    Jbig2PageInfo page;
    if (Failed(codec.EndOfData()) || codec.GetPageCount() <= 0 || Failed(codec.GetPageInfo(0, page)))
        return kPdfStreamCorrupted;
    const auto rowBytes = static_cast<size_t>(PackedBytes(page.width, 1));
    const uint64_t size = uint64_t{rowBytes} * page.height;
    // Charged before the page is decoded or m_rows grows.
    RETURN_IF_FAILED(Charge(size));

    const uint8_t* bits = Succeeded(codec.DecodePage(0)) ? codec.GetPageBits(0) : nullptr;
    if (!bits)
        return kPdfStreamCorrupted;
    RETURN_IF_FAILED(PdfAllocated(m_rows.Resize(size)));
    // The codec's rows may be longer than the packed ones, so the two pointers advance by
    // different steps. A width of 10 takes 2 bytes per row. JBIG2 has 1 for black, hence the
    // inversion: 0xC0 becomes 0x3F.
    for (uint8_t* row = m_rows.begin(); row != m_rows.end(); row += rowBytes, bits += Jbig2RowBytes(page.width))
        std::transform(bits, bits + rowBytes, row, [](uint8_t byte) { return static_cast<uint8_t>(~byte); });
    return kOk;
}
