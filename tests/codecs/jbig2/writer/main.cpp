// Encodes a PBM file in every mode, for outside readers to judge: writes PAGE.0, PAGE.1 and PAGE.2 beside each PAGE,
// as segments without a file header.
#include "codecs/jbig2/jbig2_codec.h"
#include "foundation/startup.h"
#include "foundation/streams/mem_stream.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace
{

ResultCode EncodeInEveryMode(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    std::string magic;
    uint32_t width = 0;
    uint32_t height = 0;
    (in >> magic >> width >> height).ignore();
    // PBM rows are padded to whole bytes: a width of 13 gives 2 bytes.
    const uint32_t stride = DivideRoundingUp(width, 8);
    std::vector<uint8_t> rows(stride * height);
    // This also catches a file that did not open or a header that did not parse: the stream stays
    // in its failed state, so the read fails even when there are no rows to fill.
    if (!in.read(reinterpret_cast<char*>(rows.data()), std::ssize(rows)))
        return kCommonInvalidArgument;

    for (const Jbig2Mode mode : {Jbig2Mode::WholePage, Jbig2Mode::InkBox, Jbig2Mode::Symbols})
    {
        CMemStream stream;
        RETURN_IF_FAILED(stream.Create());
        // A new codec for each mode keeps every output to a single page.
        CJbig2Codec codec;
        codec.OpenEncoder({mode});
        RETURN_IF_FAILED(codec.AddPage(rows.data(), width, height, stride));
        RETURN_IF_FAILED(codec.WriteFile(stream, Jbig2FileFlags::None));
        const std::filesystem::path output = path + L'.' + std::to_wstring(ToUnderlying(mode));
        // The temporary stream closes the file at the end of this statement.
        std::ofstream(output, std::ios::binary) << AsText(stream.Bytes());
    }
    return kOk;
}

} // namespace

int wmain(int count, wchar_t** arguments)
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep};
    const ScopedLifetime lifetime(kSteps);
    for (int i = 1; i < count; ++i)
    {
        // Ends at the first page that fails; outputs written before it stay on disk.
        if (Failed(EncodeInEveryMode(arguments[i])))
            return 1;
    }
    return 0;
}
