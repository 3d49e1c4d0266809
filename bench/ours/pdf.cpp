// The PDF library, and the decoders behind its image filters.
#include "bench/worker.h"
#include "codecs/codec_results.h"
#include "codecs/jbig2/jbig2_codec.h"
#include "codecs/jpeg/jpeg_decoder.h"
#include "codecs/jpeg2000/jpx_decoder.h"
#include "foundation/streams/mem_stream.h"
#include "pdf/file/document.h"
#include "pdf/file/writing/writer.h"

namespace
{

// Times work on a PDF and on three kinds of encoded picture, with the input held in memory.
// RewritePdf reads a document and writes it to a second stream; the others decode one picture and
// pass its pixels to SavePicture. Loading and saving stand outside Measure in each work, and a
// failed step ends in Require.
double RewritePdf(const Request& request)
{
    auto input = MakeOwned<CMemStream>();
    CMemStream output;
    Require(input && Succeeded(input->Create()) && Succeeded(input->WriteBytes(LoadInput(request))) &&
                Succeeded(input->SeekTo(0)) && Succeeded(output.Create()),
            "the streams could not be made");
    const double seconds = Measure([&] {
        // The document and writer live inside the timed part, so their construction and
        // destruction count too.
        CPdfDocument document;
        const PdfExclusiveLock lock(document);
        CPdfWriter writer{.useObjectStreams = false, .useXrefStream = false};
        // The document takes over the input stream, which is therefore spent after this call.
        Require(Succeeded(document.Read(std::move(input))) && Succeeded(writer.Save(output, document)),
                "the document could not be rewritten");
    });
    SaveOutput(request, output.Bytes());
    return seconds;
}

double DecodeJbig2(const Request& request)
{
    const Bytes file = LoadInput(request);
    CJbig2Codec codec;
    Jbig2PageInfo page;
    const double seconds = Measure([&] {
        codec.OpenDecoder();
        Require(Succeeded(codec.Write(file)) && Succeeded(codec.EndOfData()) && Succeeded(codec.GetPageInfo(0, page)) &&
                    Succeeded(codec.DecodePage(0)),
                "the page could not be decoded");
    });
    // SavePicture is given one block of packed rows. A width of 10 needs 2 bytes a row; if the
    // codec padded that to 4, each later row would be read from the wrong place.
    Require(Jbig2RowBytes(page.width) == PackedBytes(page.width, 1), "the page's rows are padded");
    SavePicture(request, PictureKind::Bilevel, page.width, page.height,
                {codec.GetPageBits(0), size_t{Jbig2RowBytes(page.width)} * page.height});
    return seconds;
}

double DecodeJpeg(const Request& request)
{
    const Bytes file = LoadInput(request);
    CJpegDecoder decoder;
    static Bytes pixels; // reused, as the peer's are
    const double seconds = Measure([&] {
        decoder.SetActionMask(JpegActions::All);
        // The first Decode has no output yet and is expected to stop with kJpegOutputFull once the
        // header is known. Only then do the sizes hold: 100 by 50 with 3 components needs 15,000
        // bytes. The second Decode must fill exactly that many.
        Require(Succeeded(decoder.FeedInput(file)) && decoder.Decode() == kJpegOutputFull, "the header is damaged");
        pixels.resize(decoder.Width() * decoder.Height() * decoder.ComponentCount());
        decoder.SetOutput(pixels);
        Require(Succeeded(decoder.Decode()) && decoder.BytesWritten() == pixels.size(),
                "the picture could not be decoded");
    });
    SavePicture(request, PictureKind::Colour, decoder.Width(), decoder.Height(), pixels);
    return seconds;
}

double DecodeJpx(const Request& request)
{
    const Bytes file = LoadInput(request);
    CJpxDecoder decoder;
    // The decoder is made before the clock starts and lives on after it, since its parameters and
    // output are read for SavePicture.
    const double seconds = Measure([&] {
        decoder.SetInput(file);
        Require(Succeeded(decoder.ReadParams()) && Succeeded(decoder.Decode()), "the picture could not be decoded");
    });
    SavePicture(request, PictureKind::Colour, decoder.Params().width, decoder.Params().height, decoder.Output());
    return seconds;
}

const Works kWorks{{"pdf", RewritePdf}, {"jbig2", DecodeJbig2}, {"jpeg", DecodeJpeg}, {"jpx", DecodeJpx}};

} // namespace
