/*
 * Builds arrays and dictionaries from tokens without recursion. Open containers form a stack of
 * frames linked through `below`; a finished object goes into the top frame, or becomes the result
 * when none is open. Outside containers a plain token stays with the tokenizer and becomes an
 * object only when MakeObject is called, so reading headers and structure keywords makes no
 * objects. The result of ParseObject must be taken before the next call, which drops it.
 */
#include "pdf/file/syntax/lexer.h"

#include "foundation/scope_exit.h"
#include "pdf/file/document.h"
#include "pdf/file/writing/writer.h"

namespace
{

constexpr struct
{
    std::string_view text;
    PdfTokenType type;
} kStructureKeywords[] = {
    {"R", PdfTokenType::ReferenceMark},  {">>", PdfTokenType::DictionaryEnd}, {"]", PdfTokenType::ArrayEnd},
    {"endobj", PdfTokenType::EndObject}, {"stream", PdfTokenType::Stream},    {"endstream", PdfTokenType::EndStream},
};

// In "[7 0 R 0 R]" the second "R" finds a proxy and a 0 before it. The proxy is no number,
// whatever it stands for.
bool IsDirectInteger(const CPdfObject* object)
{
    return object && !object->IsProxy() && object->IsIntegral();
}

} // namespace

ResultCode CPdfLexer::ParseObject()
{
    m_object.reset();
    // A failure can leave containers open; the next ParseObject must not add to them.
    const ScopeExit dropOpenContainers([this] { m_top.reset(); });
    do
    {
        const ResultCode read = NextToken();
        if (read == kPdfEndOfData)
            return CloseAll();
        RETURN_IF_FAILED(read);
        RETURN_IF_FAILED(ProcessToken());
    } while (m_top);
    return kOk;
}

ResultCode CPdfLexer::CloseAll()
{
    // The end may have come right behind a token. In "[1 2" the 2 is still added, and then the
    // array is closed as [1 2].
    if (Type() != PdfTokenType::None)
        RETURN_IF_FAILED(ProcessToken());
    while (m_top)
        RETURN_IF_FAILED(CloseContainer());
    return kPdfEndOfDataWarning;
}

ResultCode CPdfLexer::ProcessToken()
{
    if (Type() == PdfTokenType::Keyword)
        return ProcessKeyword();
    if (!m_top)
        return kOk;
    Owned<CPdfObject> object;
    RETURN_IF_FAILED(MakeObject(object));
    return Complete(std::move(object));
}

ResultCode CPdfLexer::ProcessKeyword()
{
    const std::string_view text = Text();
    if (text == "<<" || text == "[")
        return PushContainer(text == "<<");
    if (text == "true" || text == "false")
        return Complete(MakeOwned<CPdfBoolean>(text == "true"));
    if (text == "null")
        return Complete(MakeOwned<CPdfNull>());

    // Keywords that are not in the table, such as "obj", keep the type Keyword; outside containers
    // the caller deals with them, inside they are an error.
    for (const auto& keyword : kStructureKeywords)
    {
        if (text == keyword.text)
            m_type = keyword.type;
    }
    if (!m_top)
        return text == "ID" ? SkipInlineImageSeparator() : kOk;
    if (Type() == PdfTokenType::ReferenceMark)
        return MakeReference();
    // Either kind of bracket closes whatever is open.
    const bool closes = Type() == PdfTokenType::DictionaryEnd || Type() == PdfTokenType::ArrayEnd;
    return closes ? CloseContainer() : kPdfInvalidObjectStructure;
}

ResultCode CPdfLexer::SkipInlineImageSeparator()
{
    const int byte = Peek();
    if (byte == kNoByte)
        return m_status == kPdfEndOfData ? kOk : m_status;
    // Just one whitespace byte is the separator; a second one already belongs to the image data.
    m_type = PdfTokenType::InlineImageData;
    if (PdfIsWhitespace(static_cast<uint8_t>(byte)))
        Accept(byte);
    return kOk;
}

// Puts a finished object into the open container, or makes it the result.
ResultCode CPdfLexer::Complete(Owned<CPdfObject> object)
{
    RETURN_IF_FAILED(PdfAllocated(object));
    RETURN_IF_FAILED(Spend(PdfWorkBudget::kObjectCost));
    if (m_top)
        return m_top->items->Add(std::move(object));
    m_object = std::move(object);
    m_type = PdfTokenType::Object;
    return kOk;
}

ResultCode CPdfLexer::PushContainer(bool isDictionary)
{
    // The outermost container has depth 1, so 200 may be open at once and the 201st is refused.
    if (m_top && m_top->depth == kDeepestNesting)
        return kPdfInvalidObjectStructure;
    auto frame = MakeOwned<Frame>();
    RETURN_IF_FAILED(PdfAllocated(frame && frame->items));
    frame->isDictionary = isDictionary;
    if (m_top)
        frame->depth = m_top->depth + 1;
    frame->below = std::move(m_top);
    m_top = std::move(frame);
    return kOk;
}

ResultCode CPdfLexer::CloseContainer()
{
    // The frame leaves the stack before Complete is called, so that the container goes into the
    // one around it and not into itself.
    const Owned<Frame> frame = std::move(m_top);
    m_top = std::move(frame->below);
    if (!frame->isDictionary)
    {
        frame->items->Shrink();
        return Complete(std::move(frame->items));
    }
    // Keys and values were gathered in one flat list, which lets "R" fold the last two items
    // first: "<</A 7 0 R>>" arrives here as two items, the name A and the reference.
    auto dictionary = MakeOwned<CPdfDictionary>();
    RETURN_IF_FAILED(PdfAllocated(dictionary));
    RETURN_IF_FAILED(frame->items->ToDictionary(*dictionary));
    dictionary->Shrink();
    return Complete(std::move(dictionary));
}

ResultCode CPdfLexer::MakeReference()
{
    CPdfArray& items = *m_top->items;
    const CPdfObject* number = items.GetAt(items.Count() - 2);
    const CPdfObject* generation = items.GetAt(items.Count() - 1);
    // A stray "R" is noted in the document and otherwise ignored, so that the rest of the
    // container can still be read.
    if (!IsDirectInteger(number) || !IsDirectInteger(generation))
    {
        if (m_document)
            m_document->AddErrorFlags(PdfErrorFlags::UnreadableObject);
        return kOk;
    }
    Owned<CPdfObject> reference =
        MakeReferenceTo(static_cast<uint32_t>(number->GetInt()), static_cast<uint16_t>(generation->GetInt()));
    // The reference is ready before the list changes, since `number` and `generation` point into
    // it. The generation is removed, and the reference takes the place of the number.
    items.RemoveAt(CPdfArray::kEnd);
    return items.SetAt(items.Count() - 1, std::move(reference));
}

Owned<CPdfObject> CPdfLexer::MakeReferenceTo(uint32_t number, uint16_t generation) const
{
    if (!m_document)
        return MakeOwned<CPdfRefToken>(number, generation);
    PdfCrossRefEntry* entry = m_document->State().FindEntry(number);
    if (!entry)
        return MakeOwned<CPdfNull>();
    return entry->NewProxy();
}

ResultCode CPdfLexer::MakeObject(Owned<CPdfObject>& object)
{
    switch (Type())
    {
    case PdfTokenType::String:
        object = CPdfString::Make(AsBytes(Text()));
        break;
    case PdfTokenType::Name:
        object = CPdfName::Make(Text());
        break;
    case PdfTokenType::Integer:
        object = MakeOwned<CPdfInteger>(GetInt());
        break;
    case PdfTokenType::BigInteger:
        object = MakeOwned<CPdfReference>(GetInt64());
        break;
    case PdfTokenType::Real:
        object = MakeOwned<CPdfReal>(GetReal());
        break;
    case PdfTokenType::Object:
        object = std::move(m_object);
        // The object has been handed over. Without this, a second MakeObject would find a null
        // pointer and report it as a shortage of memory.
        m_type = PdfTokenType::None;
        break;
    default:
        return kPdfInvalidObjectStructure;
    }
    return PdfAllocated(object);
}

ResultCode CPdfLexer::ReadObject(Owned<CPdfObject>& object)
{
    RETURN_IF_FAILED(ParseObject());
    return MakeObject(object);
}

ResultCode CPdfLexer::ReadDictionary(Owned<CPdfDictionary>& dictionary, ResultCode mismatch)
{
    RETURN_IF_FAILED(ParseObject());
    if (!PdfIsDirect(m_object.get(), PdfObjectKind::Dictionary))
        return mismatch;
    m_type = PdfTokenType::None;
    dictionary.reset(m_object.release()->AsDictionary());
    return kOk;
}

// A token that the end of the data ends is whole.
ResultCode CPdfLexer::NextWholeToken()
{
    const ResultCode result = NextToken();
    return result == kPdfEndOfData ? kOk : result;
}

ResultCode CPdfLexer::ExpectInteger(int64_t& value, int64_t lowest, ResultCode mismatch)
{
    RETURN_IF_FAILED(NextWholeToken());
    value = GetInt64();
    return IsNumber() && value >= lowest ? kOk : mismatch;
}

ResultCode CPdfLexer::ExpectKeyword(std::string_view keyword, ResultCode mismatch)
{
    RETURN_IF_FAILED(NextWholeToken());
    return IsKeyword(keyword) ? kOk : mismatch;
}

ResultCode CPdfLexer::ExpectObjectHeader(uint32_t number, int64_t& generation)
{
    int64_t found = 0;
    RETURN_IF_FAILED(ExpectInteger(found, INT64_MIN, kPdfInvalidObjectNumber));
    if (static_cast<uint32_t>(found) != number)
        return kPdfInvalidObjectNumber;
    RETURN_IF_FAILED(ExpectInteger(generation, INT64_MIN, kPdfInvalidObjectStructure));
    return ExpectKeyword("obj", kPdfInvalidObjectStructure);
}

ResultCode CPdfLexer::FindValueRange(std::string_view key, PdfByteRange& range)
{
    range = {};
    // Taken as a bare token, so no container is opened and the loop gets keys and values singly.
    RETURN_IF_FAILED(ExpectKeyword("<<", kPdfInvalidArgument));
    for (;;)
    {
        // The "g R" of a value that is a reference comes where the next key is expected.
        do
            RETURN_IF_FAILED(ParseObject());
        while (IsNumber() || Type() == PdfTokenType::ReferenceMark);
        if (Type() != PdfTokenType::Name)
            return Type() == PdfTokenType::DictionaryEnd ? kPdfPropertyNotSet : kPdfInvalidObjectStructure;

        // Compared now, because reading the value replaces the text of the key.
        const bool wanted = Text() == key;
        RETURN_IF_FAILED(SkipWhitespace());
        const int64_t start = GetPosition();
        Owned<CPdfObject> value;
        RETURN_IF_FAILED(ReadObject(value));
        if (wanted)
        {
            // In "<</Contents <AB>>>", read from position 0, the range is 12 to 16: from the "<"
            // of the string to just behind its ">".
            range = {start, GetPosition()};
            return kOk;
        }
    }
}
