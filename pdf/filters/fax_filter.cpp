/*
 * Decodes and encodes fax rows with one codec, set up from the stream's parameters. Rewind must
 * come before Read, and BeginWrite before Write and EndWrite, because they prepare the codec and
 * replace the initial error in m_status. Reading decodes straight into the caller's buffer, while
 * writing gathers codes in m_work and passes them on when it is full.
 */
#include "pdf/filters/fax_filter.h"

#include "foundation/checked.h"
#include "pdf/objects/dictionary.h"
#include "pdf/objects/scalars.h"

namespace
{

constexpr PdfFaxParams kDefaults;

// The codec keeps the colour changes of two rows, and each pixel may be one.
constexpr uint64_t kCodecBytesPerColumn = 2 * sizeof(uint32_t);

template <typename T>
struct Parameter
{
    std::string_view key;
    T PdfFaxParams::*field;
};

// FromDictionary and MakeDecodeParms both go by these tables, so a key added here is read and
// written alike.
constexpr Parameter<int32_t> kIntegers[] = {
    {"K", &PdfFaxParams::k},
    {"Columns", &PdfFaxParams::columns},
    {"Rows", &PdfFaxParams::rows},
    {"DamagedRowsBeforeError", &PdfFaxParams::damagedRowsBeforeError},
};

constexpr Parameter<bool> kFlags[] = {
    {"EndOfLine", &PdfFaxParams::endOfLine},
    {"EndOfBlock", &PdfFaxParams::endOfBlock},
    {"EncodedByteAlign", &PdfFaxParams::encodedByteAlign},
    {"BlackIs1", &PdfFaxParams::blackIs1},
};

template <typename Object, typename Parameters>
ResultCode SetChanged(CPdfDictionary& dictionary, const PdfFaxParams& params, const Parameters& parameters)
{
    for (const auto& [key, field] : parameters)
    {
        // A missing key means the default, so only other values are written: K of 0 is left out, K
        // of -1 is set.
        if (params.*field != kDefaults.*field)
            RETURN_IF_FAILED(dictionary.Set(key, MakeOwned<Object>(params.*field)));
    }
    return kOk;
}

FaxOptions OptionsFor(const PdfFaxParams& params)
{
    using enum FaxOptions;
    const auto when = [](bool condition, FaxOptions option) { return condition ? option : None; };

    // The search for a one-dimensional row's EOL passes over fill bits by itself.
    const bool aligned = params.encodedByteAlign && (params.k != 0 || !params.endOfLine);
    // The sign of K picks the scheme: below 0 gives TwoDimensional alone, 0 gives Group3 alone,
    // and above 0 gives both.
    return PadRows8 | when(params.endOfLine, WriteEols) | when(params.endOfBlock, EndMarker) |
           when(aligned, AlignCodes8) | when(params.blackIs1, BlackIs1) | when(params.k >= 0, Group3) |
           when(params.k != 0, TwoDimensional);
}

} // namespace

PdfFaxParams PdfFaxParams::FromDictionary(const CPdfDictionary* dictionary)
{
    PdfFaxParams params;
    if (!dictionary)
        return params;
    for (const auto& [key, field] : kIntegers)
        params.*field = dictionary->GetIntOr(key, params.*field);
    for (const auto& [key, field] : kFlags)
    {
        // Anything but a boolean leaves the default in place.
        const CPdfObject* value = dictionary->Get(key);
        if (const CPdfBoolean* flag = value ? value->AsBoolean() : nullptr)
            params.*field = flag->Value();
    }
    return params;
}

bool PdfFaxFilter::IsSameFilter(const PdfStreamReader* other) const
{
    if (!PdfStreamReader::IsSameFilter(other))
        return false;
    // The row count is made equal first, so that filters differing in nothing else count as the
    // same.
    PdfFaxParams theirs = static_cast<const PdfFaxFilter*>(other)->m_params;
    theirs.rows = m_params.rows;
    return theirs == m_params;
}

Owned<CPdfObject> PdfFaxFilter::MakeDecodeParms() const
{
    if (m_params == kDefaults)
        return PdfStreamReader::MakeDecodeParms();
    auto dictionary = MakeOwned<CPdfDictionary>();
    if (!dictionary || Failed(SetChanged<CPdfInteger>(*dictionary, m_params, kIntegers)) ||
        Failed(SetChanged<CPdfBoolean>(*dictionary, m_params, kFlags)))
        return nullptr;
    return dictionary;
}

void PdfFaxFilter::SetUpCodec(FaxOptions extraOptions)
{
    // Kept instead of returned, so a column count that is not positive shows up at the next Read
    // or Write.
    m_status = CheckParameters();
    m_codec.options = OptionsFor(m_params) | extraOptions;
    // The codec gets at least 1 here, even for Group 4; the scheme itself is already in the
    // options.
    m_codec.k = std::max(m_params.k, 1);
    m_codec.SetSize(ClampToUInt32(m_params.columns), ClampToUInt32(m_params.rows));
    m_codec.SetInput({});
}

void PdfFaxFilter::Rewind()
{
    Source().Rewind();
    SetUpCodec(FaxOptions::NoEols);
    // Charged only once the width is known to be valid, since a negative one would become a huge
    // unsigned number. The default 1728 columns cost 1728 * 8 = 13824 bytes.
    if (Succeeded(m_status))
        m_status = Charge(static_cast<uint64_t>(m_params.columns) * kCodecBytesPerColumn);
    m_codec.BeginDecode();

    // Without an end marker, only the row count tells rows from whatever follows them.
    const bool counted = !m_params.endOfBlock && m_params.rows > 0;
    // Rows are padded to whole bytes, so 1728 columns take 216 bytes, and 10 counted rows make
    // 2160. Otherwise the limit is too large to be reached.
    m_bytesLeft = counted ? PackedBytes(m_params.columns, 1) * m_params.rows : UINT64_MAX;
}

ResultCode PdfFaxFilter::Read(MutableByteSpan buffer, uint32_t& count)
{
    count = 0;
    RETURN_IF_FAILED(m_status);
    // The buffer is cut to the bytes still due, so the codec cannot write anything beyond the last
    // counted row.
    m_codec.SetOutput(buffer.first(static_cast<size_t>(std::min<uint64_t>(buffer.size(), m_bytesLeft))));
    m_status = FillOutput();
    count = m_codec.output.BytesUsed();
    m_bytesLeft -= count;
    if (m_bytesLeft == 0)
        m_status = kPdfEndOfData;
    return Delivered(count, m_status);
}

ResultCode PdfFaxFilter::FillOutput()
{
    for (;;)
    {
        const FaxStatus status = m_codec.Decode();
        if (status == FaxStatus::OutputFull)
            return kOk;
        // Only a lack of memory is reported as an error. Any other status ends the data, and the
        // rows decoded before it stand.
        if (status != FaxStatus::NeedInput)
            return status == FaxStatus::OutOfMemory ? kPdfOutOfMemory : kPdfEndOfData;
        // The codec can ask for input when the output is already full. Returning now avoids
        // reading the source for bytes that this call has no room for.
        if (m_codec.output.BitsLeft() == 0)
            return kOk;
        ByteSpan chunk;
        RETURN_IF_FAILED(ReadSource(m_work, chunk));
        m_codec.SetInput(chunk);
    }
}

void PdfFaxFilter::BeginWrite()
{
    SetUpCodec(FaxOptions::None);
    // Reading uses m_work for input and writing uses it for output, so the two cannot be mixed
    // without a new Rewind or BeginWrite.
    m_codec.SetOutput(m_work);
    m_codec.BeginEncode();
}

ResultCode PdfFaxFilter::Write(ByteSpan data)
{
    RETURN_IF_FAILED(m_status);
    m_codec.SetInput(data);
    return m_status = RunEncoder(&CFaxCodec::Encode);
}

ResultCode PdfFaxFilter::EndWrite()
{
    RETURN_IF_FAILED(m_status);
    RETURN_IF_FAILED(m_status = RunEncoder(&CFaxCodec::FinishEncode));
    // The encoder leaves its last, partly filled buffer in m_work, and it has to go out before the
    // target is ended.
    RETURN_IF_FAILED(Source().Write({m_work, m_codec.output.BytesUsed()}));
    return Source().EndWrite();
}

// Repeats the step after each full buffer, so the step must carry on where it stopped. On success
// m_work may still hold codes, which the next call adds to.
ResultCode PdfFaxFilter::RunEncoder(FaxStatus (CFaxCodec::*step)())
{
    for (;;)
    {
        const FaxStatus status = (m_codec.*step)();
        if (status != FaxStatus::OutputFull)
            return PdfAllocated(status != FaxStatus::OutOfMemory);
        RETURN_IF_FAILED(Source().Write(m_work));
        m_codec.SetOutput(m_work);
    }
}
