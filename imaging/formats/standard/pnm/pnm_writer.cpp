/*
 * Writes a page as a PNM file, with samples as decimal text or raw bytes. Pnm_PrepareWrite checks
 * the properties and sets the page's target format; Pnm_WritePage then expects rows in that format
 * and writes the header followed by the rows. Header and text samples go through one TextLines,
 * which shares its BufferedOutput with the binary rows, so the bytes keep their order.
 */
#include "imaging/formats/standard/pnm/pnm_writer.h"

#include "foundation/text/conversion.h"
#include "imaging/formats/standard/plain_rows.h"
#include "imaging/formats/standard/write_params.h"

#include <charconv>
#include <limits>

namespace
{

// Indexed by PnmKind, so the order has to follow that enum.
constexpr ImageType kImageTypes[kPnmKindCount] = {ImageType::BlackWhite, ImageType::Gray8, ImageType::Rgb8};
constexpr uint32_t kBinaryCompression = 1;
// A sample takes at most four characters, as in "255 ", so a line of 249 can still grow to 253
// before it is ended.
constexpr size_t kLongestOpenLine = 249;

class TextLines
{
public:
    TextLines(BufferedOutput& output, std::string_view lineEnd) : m_output(output), m_lineEnd(lineEnd) {}

    void Text(std::string_view text)
    {
        m_output.Bytes(AsBytes(text));
        m_length += text.size();
    }

    void Number(uint32_t value)
    {
        // digits10 is 9 for this type, and 4294967295 has ten digits, hence the one more.
        char digits[std::numeric_limits<uint32_t>::digits10 + 1];
        Text({digits, std::to_chars(digits, std::end(digits), value).ptr});
    }

    void Sample(uint8_t value)
    {
        Number(value);
        Text(" ");
        if (m_length > kLongestOpenLine)
            EndLine();
    }

    void EndLine()
    {
        // The line end is counted too, so the reset has to come after it.
        Text(m_lineEnd);
        m_length = 0;
    }

private:
    BufferedOutput& m_output;
    std::string_view m_lineEnd;
    size_t m_length = 0;
};

ResultCode WriteComment(TextLines& lines, const CStrBufW* comment)
{
    if (!comment || comment->IsEmpty())
        return kOk;
    const CStrBufA ansi = StrBufWideToAnsi(*comment);
    // Text that was not empty but converts to nothing is taken as a lack of memory.
    RETURN_IF_FAILED(OutOfMemoryUnless(!ansi.IsEmpty()));
    const std::string_view text = ansi.View();
    const auto isControl = [](uint8_t c) { return (c < ' ' && c != '\t') || c == '\x7F'; };
    lines.Text("# ");
    // Cuts the comment at its first control character other than a tab. A line break inside it
    // would end the comment, and the rest would be read as header fields.
    lines.Text({text.begin(), std::ranges::find_if(text, isControl)});
    lines.EndLine();
    return kOk;
}

ResultCode WriteHeader(TextLines& lines, PnmKind kind, bool binary, const PageInfo& info)
{
    lines.Text("P");
    // The text kinds come first and the binary ones follow: a binary PPM gives 1 + 2 + 3, which is
    // "P6".
    lines.Number(1 + ToUnderlying(kind) + (binary ? kPnmKindCount : 0));
    lines.EndLine();
    RETURN_IF_FAILED(WriteComment(lines, PropList_GetText(info.properties, kPropComment)));
    lines.Number(info.Width());
    lines.Text(" ");
    lines.Number(info.Height());
    lines.EndLine();
    // PBM has no field for the largest sample value.
    if (kind != PnmKind::Pbm)
    {
        lines.Number(UINT8_MAX);
        lines.EndLine();
    }
    return kOk;
}

void WriteTextRow(TextLines& lines, const PageInfo& info, ByteSpan row)
{
    const size_t pixelSize = BytesPerPixel(info.format);
    for (uint32_t x = 0; x < info.Width(); ++x)
    {
        if (info.format == PixelFormat::Mono)
            lines.Sample(BitAt(row.data(), x));
        // Channels go out last to first, which turns blue, green, red into the file's order: bytes
        // 10, 20, 30 become "30 20 10 ".
        for (size_t channel = pixelSize; channel-- > 0;)
            lines.Sample(row[x * pixelSize + channel]);
    }
}

} // namespace

ResultCode Pnm_PrepareWrite(PnmKind kind, PageInfo& info, PageOpList& options)
{
    const uint32_t compression = PropList_GetInt(info.properties, kPropCompression).value_or(0);
    if (PropList_GetImageType(info.properties) != kImageTypes[ToUnderlying(kind)] || compression > kBinaryCompression)
        return kFormatInternalError;
    if (kind == PnmKind::Pbm)
    {
        RETURN_IF_FAILED(TargetBlackAndWhite(info, options));
        // A set bit is black in PBM, so the two entries change places.
        std::swap(info.palette[0], info.palette[1]);
        return AppendDitherOption(info, options);
    }
    TargetFormat(info, PixelFormatOf(kind));
    // Only binary rows are copied as they are and need the swap; WriteTextRow reverses the
    // channels itself.
    const bool storesRedFirst = kind == PnmKind::Ppm && compression == kBinaryCompression;
    return OutOfMemoryUnless(!storesRedFirst || options.Append({PageOpCode::SwapBlueRed}));
}

ResultCode Pnm_WritePage(PnmKind kind, CStream& stream, const PageInfo& info, const RowSource& rows,
                         ProgressRecord& record)
{
    const std::optional<uint32_t> compression = PropList_GetInt(info.properties, kPropCompression);
    if (!compression)
        return kFormatInvalidIdentifier;
    if (!CanFetchRows(rows, info, PixelFormatOf(kind)))
        return kFormatInvalidArgument;
    const bool binary = *compression != 0;

    // Other readers take the second byte of a line end for the first binary pixel.
    BufferedOutput output(stream);
    TextLines lines(output, binary ? "\n" : "\r\n");
    RETURN_IF_FAILED(WriteHeader(lines, kind, binary, info));
    RowProgress progress(record, info);
    RETURN_IF_FAILED(WriteRows(rows, info, info.Height(), output, progress,
                               [&](ByteSpan row) { binary ? output.Bytes(row) : WriteTextRow(lines, info, row); }));
    // Text lines run on across rows, so the last one may still be open here.
    if (!binary)
        lines.EndLine();
    return output.Flush();
}
