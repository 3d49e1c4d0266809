#include "tests/codecs/jbig2/pages.h"

namespace test
{
namespace
{

Bytes ToPbm(const uint8_t* rows, uint32_t width, uint32_t height)
{
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    Bytes file(header.begin(), header.end());
    for (uint32_t y = 0; y < height; ++y, rows += Jbig2RowBytes(width))
        file.insert(file.end(), rows, rows + PackedBytes(width, 1));
    return file;
}

} // namespace

Bytes ToPbm(const jbig2::CJbig2Bitmap& bitmap)
{
    return ToPbm(bitmap.Row(0), bitmap.Width(), bitmap.Height());
}

Bytes PbmOfPage(CJbig2Codec& codec, uint32_t index)
{
    Jbig2PageInfo info;
    if (Failed(codec.GetPageInfo(index, info)) || !codec.GetPageBits(index))
        return {};
    return ToPbm(codec.GetPageBits(index), info.width, info.height);
}

DecodedPages DecodePages(ByteSpan data, Jbig2Input input, size_t pieceSize)
{
    DecodedPages decoded;
    const auto note = [&](ResultCode result) {
        if (Succeeded(decoded.result) && Failed(result))
            decoded.result = result;
    };

    CJbig2Codec codec;
    codec.OpenDecoder(input);
    while (!data.empty())
    {
        const ByteSpan piece = data.first(std::min(pieceSize, data.size()));
        note(codec.Write(piece));
        data = data.subspan(piece.size());
    }
    note(codec.EndOfData());
    for (int32_t index = 0; index < codec.GetPageCount(); ++index)
    {
        note(codec.DecodePage(index));
        decoded.pages.push_back(PbmOfPage(codec, index));
        codec.ReleasePage(index);
    }
    return decoded;
}

} // namespace test
