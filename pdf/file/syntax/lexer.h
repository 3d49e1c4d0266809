// Builds objects from PDF syntax. Stream data is not its business: it reports the keyword, and the caller takes the
// data by position.
#pragma once

#include "pdf/file/syntax/tokenizer.h"
#include "pdf/objects/array.h"

struct PdfByteRange;

// With a document, "n g R" becomes a proxy, or null when there is no such object; without one, a CPdfRefToken.
class CPdfLexer : public PdfTokenizer
{
public:
    // Cloning, writing and deleting an object all recurse, on a stack that is the host's.
    static constexpr uint32_t kDeepestNesting = 200;

    explicit CPdfLexer(PdfInputCursor& input, CPdfDocument* document = nullptr, PdfWorkBudget* budget = nullptr)
        : PdfTokenizer(input, document, budget)
    {
    }

    // Reads one token, or a whole array or dictionary; Type() tells which. The end of the data closes what is open and
    // gives kPdfEndOfDataWarning, also when nothing was left to read.
    ResultCode ParseObject();

    // The object for what ParseObject has read; kPdfInvalidObjectStructure when that was none.
    ResultCode MakeObject(Owned<CPdfObject>& object);

    // Both steps in one.
    ResultCode ReadObject(Owned<CPdfObject>& object);

    // Answers `mismatch` when what comes next is no dictionary.
    ResultCode ReadDictionary(Owned<CPdfDictionary>& dictionary, ResultCode mismatch);

    // These read one token and answer `mismatch` when it is something else. The integer must not be below `lowest`.
    ResultCode ExpectInteger(int64_t& value, int64_t lowest, ResultCode mismatch);
    ResultCode ExpectKeyword(std::string_view keyword, ResultCode mismatch);

    // "n g obj". kPdfInvalidObjectNumber when the first token is not that number, kPdfInvalidObjectStructure for the
    // rest.
    ResultCode ExpectObjectHeader(uint32_t number, int64_t& generation);

    // Where the value of `key` lies in the dictionary that comes next.
    ResultCode FindValueRange(std::string_view key, PdfByteRange& range);

private:
    struct Frame : CMemObject
    {
        Owned<CPdfArray> items = MakeOwned<CPdfArray>();
        Owned<Frame> below;
        uint32_t depth = 1;
        bool isDictionary = false;
    };

    ResultCode NextWholeToken();
    ResultCode ProcessToken();
    ResultCode ProcessKeyword();
    ResultCode SkipInlineImageSeparator();
    ResultCode Complete(Owned<CPdfObject> object);
    ResultCode PushContainer(bool isDictionary);
    ResultCode CloseContainer();
    ResultCode CloseAll();
    ResultCode MakeReference();
    Owned<CPdfObject> MakeReferenceTo(uint32_t number, uint16_t generation) const;

    Owned<CPdfObject> m_object;
    Owned<Frame> m_top;
};
