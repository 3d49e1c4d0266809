#include "pdf/file/writing/xref_writer.h"

#include "foundation/checked.h"
#include "pdf/file/security/hooks.h"
#include "pdf/objects/objects.h"

namespace
{

constexpr uint32_t kOffsetDigits = 10;
constexpr uint32_t kGenerationDigits = 5;
constexpr uint32_t kRowsPerFlush = 1024;
constexpr uint32_t kTypeWidth = 1;

struct FieldWidths
{
    uint32_t Row() const { return kTypeWidth + position + generation; }

    uint32_t position = 1;
    uint32_t generation = 1;
};

// A single byte of 255 stands for the last generation.
FieldWidths MeasureFields(const PdfCrossRefSection& section)
{
    FieldWidths widths;
    section.ForEachEntry([&](const PdfCrossRefEntry& entry) {
        const auto bits = static_cast<uint32_t>(std::bit_width(static_cast<uint64_t>(entry.position)));
        widths.position = std::max(widths.position, DivideRoundingUp(bits, 8));
        if (entry.generation >= UINT8_MAX && entry.generation != PdfCrossRefEntry::kLastGeneration)
            widths.generation = sizeof(entry.generation);
    });
    return widths;
}

uint8_t* PutField(uint8_t* out, uint64_t value, uint32_t width)
{
    while (width-- > 0)
        *out++ = static_cast<uint8_t>(value >> 8 * width);
    return out;
}

std::span<PdfCrossRefEntry* const> EntriesOf(const PdfCrossRefSection& section)
{
    return section.Runs().front().entries.Span();
}

ResultCode PackRows(const PdfCrossRefSection& section, const FieldWidths& widths, PdfPackedData& packed)
{
    RETURN_IF_FAILED(
        packed.Begin({.predictor = PdfPredictorParams::kPngUp, .columns = static_cast<int32_t>(widths.Row())}));
    for (const PdfCrossRefEntry* entry : EntriesOf(section))
    {
        uint8_t row[kTypeWidth + sizeof(entry->position) + sizeof(entry->generation)];
        uint8_t* end = PutField(row, ToUnderlying(entry->type), kTypeWidth);
        end = PutField(end, static_cast<uint64_t>(entry->position), widths.position);
        end = PutField(end, entry->generation, widths.generation);
        RETURN_IF_FAILED(packed.Write({row, end}));
    }
    return kOk;
}

Owned<CPdfArray> MakeWidthsArray(const FieldWidths& widths)
{
    auto array = MakeOwned<CPdfArray>();
    for (const uint32_t width : {kTypeWidth, widths.position, widths.generation})
    {
        if (!array || Failed(array->Add(MakeOwned<CPdfInteger>(static_cast<int32_t>(width)))))
            return nullptr;
    }
    return array;
}

ResultCode FinishTrailer(CPdfDictionary& trailer, const PdfCrossRefSection& section)
{
    PrepareTrailerForWrite(trailer);
    return trailer.Set("Size", MakeOwned<CPdfInteger>(static_cast<int32_t>(section.HighestNumber() + 1)));
}

} // namespace

ResultCode WriteXrefTable(CPdfSerializer& serializer, PdfCrossRefSection& section)
{
    serializer.Put("xref\n0 ", section.HighestNumber() + 1, "\n");
    for (const PdfCrossRefEntry* entry : EntriesOf(section))
    {
        serializer.PutPadded(entry->position, kOffsetDigits);
        serializer.Put(" ");
        serializer.PutPadded(entry->generation, kGenerationDigits);
        serializer.Put(entry->type == PdfEntryType::InUse ? " n\r\n" : " f\r\n");
        if ((entry->number + 1) % kRowsPerFlush == 0)
            RETURN_IF_FAILED(serializer.Flush());
    }
    serializer.Put("trailer\n");
    RETURN_IF_FAILED(FinishTrailer(*section.trailer, section));
    return serializer.Serialize(section.trailer.get());
}

ResultCode WriteXrefStream(CPdfSerializer& serializer, PdfCrossRefSection& section, PdfPackedData& packed)
{
    PdfCrossRefEntry* own = section.AddEntry(PdfObjectRole::XrefStream);
    const Owned<CPdfDictionary> dictionary = section.trailer->CloneDictionary();
    RETURN_IF_FAILED(PdfAllocated(own && dictionary));
    own->position = serializer.Output().GetPosition();
    section.xrefStreamNumber = own->number;

    const FieldWidths widths = MeasureFields(section);
    RETURN_IF_FAILED(PackRows(section, widths, packed));
    RETURN_IF_FAILED(packed.Finish(*dictionary));
    RETURN_IF_FAILED(dictionary->Set("Type", CPdfName::Make("XRef")));
    RETURN_IF_FAILED(dictionary->Set("W", MakeWidthsArray(widths)));
    RETURN_IF_FAILED(FinishTrailer(*dictionary, section));

    serializer.Put(own->number, " 0 obj\n");
    RETURN_IF_FAILED(PdfWriteStream(serializer, *dictionary, packed.File(), packed.Length()));
    serializer.Put("\nendobj");
    return kOk;
}

ResultCode PdfWriteStream(CPdfSerializer& serializer, CPdfDictionary& dictionary, CStream& data, int64_t length)
{
    RETURN_IF_FAILED(dictionary.Set("Length", MakeOwned<CPdfReference>(length)));
    RETURN_IF_FAILED(serializer.Serialize(&dictionary));
    serializer.Put("\nstream\n");
    RETURN_IF_FAILED(serializer.Flush());
    if (length != 0)
        RETURN_IF_FAILED(serializer.Output().WriteFrom(data, SeekOrigin::Begin, 0, length));
    serializer.Put("\nendstream");
    return kOk;
}
