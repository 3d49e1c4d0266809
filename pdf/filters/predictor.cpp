/*
 * Converts the LZW and Flate parameters from and to a dictionary, checks them, and applies TIFF's
 * predictor to rows. FromDictionary replaces some unusable values with defaults but lets others
 * through, so IsValid has to pass before the row functions are used.
 */
#include "pdf/filters/predictor.h"

#include "codecs/predictors/horizontal.h"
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
    // Leaves 1, 2, 4, 8 and 16.
    return bits <= kMostBitsPerComponent && bits > 0 && std::has_single_bit(static_cast<uint32_t>(bits));
}

int32_t GetCount(const CPdfDictionary& dictionary, std::string_view key)
{
    // Zero counts as 1, while a negative count is kept for IsValid to reject.
    const int32_t count = dictionary.GetIntOr(key, 1);
    return count == 0 ? 1 : count;
}

HorizontalLayout LayoutOf(const PdfPredictorParams& params)
{
    return {.bitsPerSample = static_cast<uint32_t>(params.bitsPerComponent),
            .samplesPerPixel = static_cast<uint32_t>(params.colors)};
}

// The bits that pad a whole row after its last sample become zero.
void ClearPadding(MutableByteSpan row, const PdfPredictorParams& params)
{
    const uint64_t sampleBits = uint64_t{params.BitsPerPixel()} * static_cast<uint32_t>(params.columns);
    // Three 4-bit samples fill 12 bits of 2 bytes, so the second byte is masked with 0xF0. A row
    // without padding, or a partial one that ends before it, is skipped, since the index could lie
    // past its end.
    if (row.size() * 8 > sampleBits)
        row[sampleBits / 8] &= static_cast<uint8_t>(0xFF00u >> sampleBits % 8);
}

} // namespace

PdfPredictorParams PdfPredictorParams::FromDictionary(const CPdfDictionary* dictionary)
{
    PdfPredictorParams params;
    if (!dictionary)
        return params;
    // Read before the predictor is checked, because it matters without one too.
    params.earlyChange = dictionary->GetIntOr("EarlyChange", 1) > 0;
    const int32_t predictor = dictionary->GetIntOr("Predictor", kNone);
    // An unknown predictor, such as 5, means none, and the row parameters then keep their
    // defaults.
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
        // A false earlyChange is stored as 0, which FromDictionary reads back as false.
        if (value != byDefault && Failed(dictionary->Set(key, MakeOwned<CPdfInteger>(value))))
            return nullptr;
    }
    return dictionary;
}

bool PdfPredictorParams::IsValid() const
{
    // An overflowing product becomes UINT32_MAX and fails the limit. Four colors of 16 bits allow
    // 524288 columns. As columns is at least 1, the limit also keeps BitsPerPixel from
    // overflowing.
    return !HasRows() || (colors > 0 && columns > 0 && IsValidDepth(bitsPerComponent) &&
                          CheckedProduct(colors, columns, bitsPerComponent).value_or(UINT32_MAX) <= kMostRowBits);
}

uint32_t PdfPredictorParams::RowBytes() const
{
    return static_cast<uint32_t>(PackedBytes(static_cast<uint32_t>(columns), BitsPerPixel()));
}

void PdfTiffPredictor_Decode(MutableByteSpan row, const PdfPredictorParams& params)
{
    // The padding is cleared last, so nothing the predictor leaves there remains.
    HorizontalPredictor_Undo(row, LayoutOf(params));
    ClearPadding(row, params);
}

void PdfTiffPredictor_Encode(MutableByteSpan row, const PdfPredictorParams& params)
{
    HorizontalPredictor_Apply(row, LayoutOf(params));
    ClearPadding(row, params);
}
