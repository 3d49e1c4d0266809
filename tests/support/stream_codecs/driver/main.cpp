// Runs the stream codecs over files, for comparing them with outside tools. Each line of the standard input is a job:
// an operation, the input file, the output file and the operation's numbers.
#include "codecs/predictors/png_row_filters.h"
#include "foundation/startup.h"
#include "tests/support/stream_codecs/pump.h"

#include <fstream>
#include <iostream>
#include <iterator>

namespace
{

using test::Bytes;

// The numbers must stand on the line in the order options, columns, rows, k.
fax::Format ReadFaxFormat()
{
    fax::Format format;
    uint32_t options = 0;
    std::cin >> options >> format.columns >> format.rows >> format.k;
    format.options = FaxOptions{options};
    return format;
}

// The samples must be a whole number of rows, and rowBytes must not be zero, because each round
// takes rowBytes from the front until nothing is left.
Bytes FilterRows(ByteSpan samples)
{
    uint32_t rowBytes = 0, bitsPerPixel = 0, allowed = 0;
    std::cin >> rowBytes >> bitsPerPixel >> allowed;
    PngFilterBuffers buffers;
    if (!buffers.Allocate(rowBytes))
        throw std::bad_alloc();
    Bytes rows;
    for (; !samples.empty(); samples = samples.subspan(rowBytes))
    {
        // Holds the place in front of the row where UnfilterRows reads the filter type. PNG's
        // types run from 0 to 4, so 0xFF cannot pass for one.
        rows.push_back(0xFF);
        rows.insert(rows.end(), samples.begin(), samples.begin() + rowBytes);
        // The span is made anew for each row, since the insertion above may have moved the
        // vector's storage.
        PngFilterRow(MutableByteSpan(rows).last(rowBytes + 1), bitsPerPixel, buffers, PngFilterSet{allowed});
    }
    return rows;
}

Bytes UnfilterRows(MutableByteSpan rows)
{
    uint32_t rowBytes = 0, bitsPerPixel = 0;
    std::cin >> rowBytes >> bitsPerPixel;
    Bytes samples;
    // PNG takes the row above the first one as all zeros, which is what a fresh vector holds. With
    // rowBytes 3, each step consumes 4 bytes and yields 3.
    for (Bytes previous(rowBytes); !rows.empty(); rows = rows.subspan(rowBytes + 1))
    {
        const MutableByteSpan row = rows.subspan(1, rowBytes);
        PngUnfilterRow(row, previous.data(), bitsPerPixel, PngFilterType{rows[0]});
        // The row was unfiltered in place, so it now holds the samples that the next row's filter
        // refers to.
        previous.assign(row.begin(), row.end());
        samples.insert(samples.end(), row.begin(), row.end());
    }
    return samples;
}

Bytes Run(const std::string& operation, Bytes data)
{
    CZStream stream;
    // When the stream cannot be opened, the condition is false, no later name matches either, and
    // control reaches the throw at the end.
    if (operation == "deflate" && stream.InitDeflate(CZStream::kMaxLevel) == ZResult::Ok)
        return test::RunFlate(stream, &CZStream::Deflate, data).bytes;
    if (operation == "inflate" && stream.InitInflate() == ZResult::Ok)
        return test::RunFlate(stream, &CZStream::Inflate, data).bytes;
    if (operation == "encode-lzw")
        return test::EncodeLzw(data).bytes;
    if (operation == "decode-lzw")
        return test::DecodeLzw(data).bytes;
    if (operation == "encode-fax")
        return test::EncodeFax(ReadFaxFormat(), data).bytes;
    if (operation == "decode-fax")
        return test::DecodeFax(ReadFaxFormat(), data).bytes;
    if (operation == "filter")
        return FilterRows(data);
    if (operation == "unfilter")
        return UnfilterRows(data);
    // Nothing in wmain catches this, so a job that cannot run ends the whole program.
    throw std::runtime_error("cannot " + operation);
}

} // namespace

int wmain()
{
    static constexpr LifetimeStep kSteps[] = {kAllocatorStep};
    const ScopedLifetime lifetime(kSteps);
    // Names are split at white space, so a path must not contain any. Run has to read exactly the
    // numbers of its operation, or the next job would start in the middle of this one.
    for (std::string operation, from, to; std::cin >> operation >> from >> to;)
    {
        std::ifstream input(from, std::ios::binary);
        const Bytes result = Run(operation, Bytes(std::istreambuf_iterator<char>(input), {}));
        // The temporary stream closes its file at the end of the statement, so the next job can
        // already read this output.
        std::ofstream(to, std::ios::binary) << AsText(result);
    }
    return 0;
}
