// The handle through which bi-level pages are read from and written to JBIG2 data (ITU-T T.88).
//
// Decoding: OpenDecoder, Write with each piece of the input, EndOfData, then for each page GetPageInfo, DecodePage,
// GetPageBits and ReleasePage. Encoding: OpenEncoder, AddPage for each page, WriteFile once.
#pragma once

#include "foundation/bytes.h"
#include "foundation/checked.h"
#include "foundation/flags.h"
#include "foundation/memory/owned.h"
#include "foundation/result.h"

#include <array>

class CStream;

namespace jbig2
{
class CJbig2Document;
class CJbig2Page;
class CJbig2Parser;
} // namespace jbig2

// The plain -1 with which the codec reports nearly every failure.
inline constexpr ResultCode kJbig2Failed{0xFFFFFFFF};

// A success of Write: a random-access file has arrived whole, and further input is not looked at.
inline constexpr ResultCode kJbig2FileComplete{1};

inline constexpr std::array<uint8_t, 8> kJbig2FileId{0x97, 0x4A, 0x42, 0x32, 0x0D, 0x0A, 0x1A, 0x0A};

// Pages are rows of one bit a pixel, leftmost pixel in the top bit, 1 for black, in whole bytes: a page of narrow rows
// takes no more than its pixels.
constexpr uint32_t Jbig2RowBytes(uint32_t width)
{
    return static_cast<uint32_t>(PackedBytes(width, 1));
}

enum class Jbig2Input : uint32_t
{
    Segments = 1, // sequential segments, without a file header
    File = 2,
};

enum class Jbig2Mode : uint32_t
{
    WholePage, // one generic region
    InkBox,    // one generic region around the black pixels
    Symbols,   // a symbol dictionary and a text region
};

struct Jbig2EncoderOptions
{
    Jbig2Mode mode = Jbig2Mode::WholePage;
    bool endOfPage = false; // close each page with an end-of-page segment
};

enum class Jbig2FileFlags : uint32_t
{
    None = 0,
    Sequential = 0x1000, // not random access; data without a file header is always sequential
    FileHeader = 0x2000,
    EndOfFile = 0x4000,
};
DEFINE_FLAG_OPERATORS(Jbig2FileFlags)

struct Jbig2PageInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t xResolution = 0; // pixels per metre, 0 when unknown
    uint32_t yResolution = 0;
};

// Receives a page's rows while the page is decoded: each row once, from the top.
class Jbig2RowSink
{
public:
    // `count` rows from row `top`, each of (width + 7) / 8 bytes with the bits beyond the width 0, `stride` bytes
    // apart; a stride of 0 gives one row for all of them. A failure ends the decoding and is answered.
    virtual ResultCode TakeRows(uint32_t top, uint32_t count, const uint8_t* rows, uint32_t stride) = 0;

protected:
    ~Jbig2RowSink() = default;
};

// A page's index is its number in the file less one, so the indexes of a file may have gaps. An operation of the other
// direction, or one on a handle that could not be opened for lack of memory, fails and changes nothing.
class CJbig2Codec : public CMemObject
{
public:
    CJbig2Codec();
    ~CJbig2Codec();

    // Segments that this input refers to and lacks are taken from `globals`, which must outlive this handle.
    void OpenDecoder(Jbig2Input input = Jbig2Input::File, CJbig2Codec* globals = nullptr);
    void OpenEncoder(Jbig2EncoderOptions options);
    void Close();

    // The input may be split anywhere. Answers kOk while more may follow.
    ResultCode Write(ByteSpan data);

    // Fails when a page has no usable size.
    ResultCode EndOfData();

    // -1 when this is no decoder.
    int32_t GetPageCount();

    // kCodecInvalidPage when there is no such page.
    ResultCode GetPageInfo(uint32_t index, Jbig2PageInfo& info);

    // Answers the first failure among the page's segments; the bitmap then holds what could be decoded. A missing page
    // is no failure. Segments are decoded once: after ReleasePage the same page comes out blank. kCodecOutOfMemory
    // when the page's bitmap, or a region's, cannot be had.
    ResultCode DecodePage(uint32_t index);

    // The same, handing the page's rows to `sink` instead of keeping them: a page whose only drawings are generic
    // regions across it, one below the other, as those of scanned and striped pages are, is decoded a band of rows at
    // a time and never held whole. The sink gets every row until it fails, or none when the page has no bitmap; nothing
    // is left to release.
    ResultCode DecodePage(uint32_t index, Jbig2RowSink& sink);

    // What the codec holds while DecodePage hands a page to a sink.
    uint64_t GetPageBytesHeld(uint32_t index);

    // Rows of Jbig2RowBytes(width), owned by the codec until ReleasePage. Null for a page that is not decoded.
    const uint8_t* GetPageBits(uint32_t index);
    void ReleasePage(uint32_t index);

    // Copies the rows. A stride of 0 stands for Jbig2RowBytes(width). Bits beyond the width are ignored.
    ResultCode AddPage(const uint8_t* rows, uint32_t width, uint32_t height, uint32_t stride = 0);

    // Encodes and uses up the pages. A failure of the stream is answered with the stream's code.
    ResultCode WriteFile(CStream& stream, Jbig2FileFlags flags);

private:
    jbig2::CJbig2Page* FindDecoderPage(uint32_t index);

    Owned<jbig2::CJbig2Document> m_document;
    Owned<jbig2::CJbig2Parser> m_parser;                 // only a decoder has one
    std::optional<Jbig2EncoderOptions> m_encoderOptions; // only an encoder that has not written its file yet
};
