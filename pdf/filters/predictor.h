// The parameters of the LZW and Flate filters (ISO 32000-1, 7.4.4.4), and TIFF predictor 2.
#pragma once

#include "foundation/bytes.h"
#include "pdf/objects/object.h"

struct PdfPredictorParams
{
    static constexpr int32_t kNone = 1;
    static constexpr int32_t kTiff = 2;
    static constexpr int32_t kPngNone = 10; // followed by the other PNG filter types
    static constexpr int32_t kPngUp = 12;
    static constexpr int32_t kPngOptimum = 15;

    // Null gives the defaults.
    static PdfPredictorParams FromDictionary(const CPdfDictionary* dictionary);

    // A dictionary of the values that differ from their defaults.
    Owned<CPdfObject> ToDictionary() const;

    bool HasRows() const { return predictor > kNone; }
    bool IsPng() const { return predictor > kTiff; }

    // The two sizes mean something only for valid parameters.
    bool IsValid() const;
    uint32_t BitsPerPixel() const { return static_cast<uint32_t>(colors * bitsPerComponent); }
    uint32_t RowBytes() const;

    bool operator==(const PdfPredictorParams&) const = default;

    int32_t predictor = kNone;
    int32_t colors = 1;
    int32_t bitsPerComponent = 8;
    int32_t columns = 1;
    bool earlyChange = true;
};

// Both work in place, on a whole row or on the start of one.
void PdfTiffPredictor_Decode(MutableByteSpan row, const PdfPredictorParams& params);
void PdfTiffPredictor_Encode(MutableByteSpan row, const PdfPredictorParams& params);
