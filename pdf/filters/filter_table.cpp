/*
 * Finds the kind for a filter's name and the decoder for a kind, both by searching one constant
 * table. Each decoder that is pushed takes the chain so far as its source, so the one pushed last
 * is the one to read from.
 */
#include "pdf/filters/filter_table.h"

#include "pdf/filters/ascii85_filter.h"
#include "pdf/filters/ascii_hex_filter.h"
#include "pdf/filters/dct_filter.h"
#include "pdf/filters/fax_filter.h"
#include "pdf/filters/flate_filter.h"
#include "pdf/filters/jbig2_filter.h"
#include "pdf/filters/jpx_filter.h"
#include "pdf/filters/lzw_filter.h"
#include "pdf/filters/run_length_filter.h"
#include "pdf/objects/dictionary.h"

namespace
{

using DecoderFactory = Owned<PdfStreamReader> (*)(Owned<PdfStreamReader> source, const CPdfDictionary* parameters);

// A filter is constructed from its source and, when it has parameters, their dictionary or null.
template <typename Filter>
Owned<PdfStreamReader> MakeDecoder(Owned<PdfStreamReader> source, const CPdfDictionary* parameters)
{
    // Decided at compile time by the constructors a filter has, so a filter that starts to take
    // parameters needs no change in the table.
    if constexpr (std::is_constructible_v<Filter, Owned<PdfStreamReader>, const CPdfDictionary*>)
        return MakeOwned<Filter>(std::move(source), parameters);
    else
        return MakeOwned<Filter>(std::move(source));
}

// An empty abbreviation means that there is none, and a null factory that the kind has no decoder
// to push.
struct FilterRow
{
    PdfFilterKind kind;
    std::string_view name;
    std::string_view abbreviation;
    DecoderFactory makeDecoder;
};

constexpr FilterRow kFilters[] = {
    {PdfFilterKind::Crypt, "Crypt", {}, nullptr},
    {PdfFilterKind::AsciiHex, "ASCIIHexDecode", "AHx", MakeDecoder<PdfAsciiHexFilter>},
    {PdfFilterKind::Ascii85, "ASCII85Decode", "A85", MakeDecoder<PdfAscii85Filter>},
    {PdfFilterKind::Lzw, "LZWDecode", "LZW", MakeDecoder<PdfLzwFilter>},
    {PdfFilterKind::Flate, "FlateDecode", "Fl", MakeDecoder<PdfFlateFilter>},
    {PdfFilterKind::RunLength, "RunLengthDecode", "RL", MakeDecoder<PdfRunLengthFilter>},
    {PdfFilterKind::CcittFax, "CCITTFaxDecode", "CCF", MakeDecoder<PdfFaxFilter>},
    {PdfFilterKind::Jbig2, "JBIG2Decode", {}, MakeDecoder<PdfJbig2Filter>},
    {PdfFilterKind::Jpx, "JPXDecode", {}, MakeDecoder<PdfJpxFilter>},
    {PdfFilterKind::Dct, "DCTDecode", "DCT", MakeDecoder<PdfDctFilter>},
};

} // namespace

PdfFilterKind PdfFilter_KindFromName(const CPdfName* name)
{
    // An empty name has to stop here, because it would equal the empty abbreviation of the first
    // row and be taken for Crypt.
    if (!name || name->Length() == 0)
        return PdfFilterKind::Unknown;
    const FilterRow* row = std::ranges::find_if(
        kFilters, [name](const FilterRow& row) { return name->Equals(row.name) || name->Equals(row.abbreviation); });
    return row != std::end(kFilters) ? row->kind : PdfFilterKind::Unknown;
}

ResultCode PdfFilter_PushDecoder(Owned<PdfStreamReader>& top, PdfFilterKind kind, const CPdfObject* parameters)
{
    const FilterRow* row = std::ranges::find(kFilters, kind, &FilterRow::kind);
    // Unknown has no row and Crypt has no factory; both count as success.
    if (row == std::end(kFilters) || !row->makeDecoder)
        return kOk;
    // The old chain moves into the factory, so it is gone if `top` comes back null. When only the
    // parameters are refused, as with a fax width of 0, the new decoder stays on top and its error
    // is returned.
    top = row->makeDecoder(std::move(top), parameters ? parameters->AsDictionary() : nullptr);
    return top ? top->CheckParameters() : kPdfOutOfMemory;
}
