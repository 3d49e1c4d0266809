#include "pdf/filters/predictor.h"

#include "foundation/checked.h"
#include "pdf/objects/dictionary.h"
#include "pdf/objects/scalars.h"

namespace
{

constexpr PdfPredictorParams kDefaults;
constexpr int32_t kMostBitsPerComponent = 16;

// Rows are allocated before any data is seen, so a few bytes of parameters must not ask for much.
constexpr uint32_t kMostRowBits = 8 * (4 << 20);

bool IsValidDepth(int32_t bits)
{
    return bits <= kMostBitsPerComponent && bits > 0 && std::has_single_bit(static_cast<uint32_t>(bits));
}

int32_t GetCount(const CPdfDictionary& dictionary, std::string_view key)
{
    const int32_t count = dictionary.GetIntOr(key, 1);
    return count == 0 ? 1 : count;
}

// The samples of a row, most significant bit first.
template <uint32_t Bits>
struct Samples
{
    static constexpr uint32_t kMask = (1u << Bits) - 1;

    static uint32_t Shift(uint32_t index) { return 8 - Bits - index * Bits % 8; }

    uint32_t Get(uint32_t index) const
    {
        if constexpr (Bits == 16)
            return LoadBe<uint16_t>(row + 2 * index);
        else
            return row[index * Bits / 8] >> Shift(index) & kMask;
    }

    void Set(uint32_t index, uint32_t value) const
    {
        if constexpr (Bits == 16)
            StoreBe<uint16_t>(row + 2 * index, static_cast<uint16_t>(value));
        else
        {
            uint8_t& byte = row[index * Bits / 8];
            byte = static_cast<uint8_t>((byte & ~(kMask << Shift(index))) | (value & kMask) << Shift(index));
        }
    }

    uint8_t* row;
};

// Calls `work` with the row's samples and their number. The bits that pad the row become zero.
template <uint32_t Bits = kMostBitsPerComponent, typename Work>
void WithSamples(MutableByteSpan row, const PdfPredictorParams& params, Work work)
{
    if constexpr (Bits > 1)
    {
        if (params.bitsPerComponent != Bits)
            return WithSamples<Bits / 2>(row, params, work);
    }
    const Samples<Bits> samples{row.data()};
    const auto present = static_cast<uint32_t>(row.size() * 8 / Bits);
    const uint32_t count = std::min(present, static_cast<uint32_t>(params.colors * params.columns));
    work(samples, count);
    for (uint32_t i = count; i < present; ++i)
        samples.Set(i, 0);
}

} // namespace

PdfPredictorParams PdfPredictorParams::FromDictionary(const CPdfDictionary* dictionary)
{
    PdfPredictorParams params;
    if (!dictionary)
        return params;
    params.earlyChange = dictionary->GetIntOr("EarlyChange", 1) > 0;
    const int32_t predictor = dictionary->GetIntOr("Predictor", kNone);
    if (predictor != kTiff && (predictor < kPngNone || predictor > kPngOptimum))
        return params;
    params.predictor = predictor;
    params.colors = GetCount(*dictionary, "Colors");
    params.columns = GetCount(*dictionary, "Columns");
    if (const int32_t bits = dictionary->GetIntOr("BitsPerComponent", 0); IsValidDepth(bits))
        params.bitsPerComponent = bits;
    return params;
}

Owned<CPdfObject> PdfPredictorParams::ToDictionary() const
{
    const struct
    {
        std::string_view key;
        int32_t value;
        int32_t byDefault;
    } entries[] = {
        {"Predictor", predictor, kDefaults.predictor},
        {"Colors", colors, kDefaults.colors},
        {"BitsPerComponent", bitsPerComponent, kDefaults.bitsPerComponent},
        {"Columns", columns, kDefaults.columns},
        {"EarlyChange", earlyChange, kDefaults.earlyChange},
    };
    auto dictionary = MakeOwned<CPdfDictionary>();
    if (!dictionary)
        return nullptr;
    for (const auto& [key, value, byDefault] : entries)
    {
        if (value != byDefault && Failed(dictionary->Set(key, MakeOwned<CPdfInteger>(value))))
            return nullptr;
    }
    return dictionary;
}

bool PdfPredictorParams::IsValid() const
{
    return !HasRows() || (colors > 0 && columns > 0 && IsValidDepth(bitsPerComponent) &&
                          CheckedProduct(colors, columns, bitsPerComponent).value_or(UINT32_MAX) <= kMostRowBits);
}

uint32_t PdfPredictorParams::RowBytes() const
{
    return static_cast<uint32_t>(PackedBytes(static_cast<uint32_t>(columns), BitsPerPixel()));
}

void PdfTiffPredictor_Decode(MutableByteSpan row, const PdfPredictorParams& params)
{
    const auto colors = static_cast<uint32_t>(params.colors);
    WithSamples(row, params, [colors](auto samples, uint32_t count) {
        for (uint32_t i = colors; i < count; ++i)
            samples.Set(i, samples.Get(i) + samples.Get(i - colors));
    });
}

void PdfTiffPredictor_Encode(MutableByteSpan row, const PdfPredictorParams& params)
{
    const auto colors = static_cast<uint32_t>(params.colors);
    WithSamples(row, params, [colors](auto samples, uint32_t count) {
        for (uint32_t i = count; i-- > colors;)
            samples.Set(i, samples.Get(i) - samples.Get(i - colors));
    });
}
