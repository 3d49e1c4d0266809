/*
 * Opens the handle in one of two directions and passes each call on to the document behind it. A
 * decoder is recognised by its parser and an encoder by its stored options, so a call of the wrong
 * direction finds its mark missing and stops. Parsed input ends up in the document, where page
 * calls look their page up again by index. Calls that may run out of memory inside the document
 * are wrapped so that they answer a code.
 */
#include "codecs/jbig2/jbig2_codec.h"

#include "codecs/codec_results.h"
#include "codecs/jbig2/file_parser.h"
#include "codecs/jbig2/file_writer.h"

using namespace jbig2;

CJbig2Codec::CJbig2Codec() = default;
CJbig2Codec::~CJbig2Codec() = default;

void CJbig2Codec::OpenDecoder(Jbig2Input input, CJbig2Codec* globals)
{
    Close();
    m_document = MakeOwned<CJbig2Document>(globals ? globals->m_document.get() : nullptr);
    // When either allocation fails, no parser exists, and every later decoder call takes the same
    // way out as on a closed handle.
    if (m_document)
        m_parser = MakeOwned<CJbig2Parser>(*m_document, input);
}

void CJbig2Codec::OpenEncoder(Jbig2EncoderOptions options)
{
    Close();
    m_document = MakeOwned<CJbig2Document>();
    if (m_document)
        m_encoderOptions = options;
}

void CJbig2Codec::Close()
{
    m_encoderOptions.reset();
    // The parser was built on a reference to the document, so it goes first.
    m_parser.reset();
    m_document.reset();
}

ResultCode CJbig2Codec::Write(ByteSpan data)
{
    return m_parser ? m_parser->ParseInput(data) : kJbig2Failed;
}

ResultCode CJbig2Codec::EndOfData()
{
    if (!m_parser || m_parser->HasLostInput())
        return kJbig2Failed;
    return CatchOutOfMemory(kJbig2Failed, [&] { return m_document->AttachSegments(); });
}

int32_t CJbig2Codec::GetPageCount()
{
    constexpr int32_t kNoCount = -1;
    if (!m_parser)
        return kNoCount;
    return CatchOutOfMemory(kNoCount, [&] { return static_cast<int32_t>(m_document->CountPages()); });
}

CJbig2Page* CJbig2Codec::FindDecoderPage(uint32_t index)
{
    return m_parser ? m_document->FindPage(index + 1) : nullptr;
}

ResultCode CJbig2Codec::GetPageInfo(uint32_t index, Jbig2PageInfo& info)
{
    const CJbig2Page* page = FindDecoderPage(index);
    // No page can mean two things here: a decoder without that page, or no decoder.
    if (!page)
        return m_parser ? kCodecInvalidPage : kJbig2Failed;
    info = page->Info();
    return kOk;
}

ResultCode CJbig2Codec::DecodePage(uint32_t index)
{
    if (!m_parser)
        return kJbig2Failed;
    CJbig2Page* page = FindDecoderPage(index);
    return page ? page->Decode() : kOk;
}

ResultCode CJbig2Codec::DecodePage(uint32_t index, Jbig2RowSink& sink)
{
    if (!m_parser)
        return kJbig2Failed;
    CJbig2Page* page = FindDecoderPage(index);
    return page ? page->Decode(sink) : kOk;
}

uint64_t CJbig2Codec::GetPageBytesHeld(uint32_t index)
{
    CJbig2Page* page = FindDecoderPage(index);
    return page ? page->BytesHeld() : 0;
}

const uint8_t* CJbig2Codec::GetPageBits(uint32_t index)
{
    CJbig2Page* page = FindDecoderPage(index);
    return page ? page->Bitmap().Bytes().data() : nullptr;
}

void CJbig2Codec::ReleasePage(uint32_t index)
{
    if (CJbig2Page* page = FindDecoderPage(index))
        page->Bitmap().Free();
}

ResultCode CJbig2Codec::AddPage(const uint8_t* rows, uint32_t width, uint32_t height, uint32_t stride)
{
    if (!m_encoderOptions || !rows || width == 0 || height == 0)
        return kJbig2Failed;
    CJbig2Bitmap bitmap;
    // A stride of 0 means packed rows: a width of 10 pixels gives 2 bytes a row.
    RETURN_IF_FAILED(bitmap.CreateFrom(rows, {width, height}, stride != 0 ? stride : Jbig2RowBytes(width)));
    return CatchOutOfMemory(kJbig2Failed, [&] {
        m_document->AddPageBitmap(std::move(bitmap));
        return kOk;
    });
}

ResultCode CJbig2Codec::WriteFile(CStream& stream, Jbig2FileFlags flags)
{
    // Taking the options out before writing makes the encoder single-use: even after a failed
    // write, AddPage and WriteFile fail until OpenEncoder is called again.
    const std::optional<Jbig2EncoderOptions> options = std::exchange(m_encoderOptions, std::nullopt);
    if (!options)
        return kJbig2Failed;
    return CatchOutOfMemory(kJbig2Failed, [&] { return WriteDocument(*m_document, *options, flags, stream); });
}
