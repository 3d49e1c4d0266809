/*
 * Connects loading and saving with the security handler, for strings and for streams. Flags on the
 * strings carry the decisions: a walk over an object first clears old flags and then marks the
 * strings that the cipher must leave alone. On loading, strings are decrypted in place, while a
 * stream only gets a decryptor. On saving, the strings keep their bytes and a cipher is handed out
 * beside them; a stream's filter entries are rebuilt to match its encryptor.
 */
#include "pdf/file/security/hooks.h"

#include "pdf/file/document_state.h"
#include "pdf/filters/filter_list.h"
#include "pdf/objects/objects.h"
#include "pdf/objects/stream.h"

namespace
{

constexpr PdfStringFlags kWriteFlags = PdfStringFlags::Hexadecimal | PdfStringFlags::NeverEncrypt;

// Shows `action` each string inside an object. Other indirect objects are not entered.
template <typename Action>
class StringWalker final : public CPdfObjectVisitor
{
public:
    explicit StringWalker(Action action) : m_action(action) {}

    void VisitString(CPdfString& string) override { m_action(string); }
    void VisitStream(CPdfStream& stream) override { VisitDictionary(stream.Dictionary()); }

    void VisitArray(CPdfArray& array) override
    {
        for (CPdfObject* element : array)
            element->Accept(*this);
    }

    void VisitDictionary(CPdfDictionary& dictionary) override
    {
        for (const CPdfDictionary::Entry& entry : dictionary)
            entry.value->Accept(*this);
    }

private:
    Action m_action;
};

// Answers whether there were any strings.
bool MarkStrings(CPdfObject* object, PdfStringFlags set, PdfStringFlags clear = PdfStringFlags::None)
{
    bool found = false;
    StringWalker marker([&](CPdfString& string) {
        // Clearing comes first, so a flag named in both sets ends up set: with `clear` =
        // kWriteFlags and `set` = NeverEncrypt, a string that had both write flags keeps only
        // NeverEncrypt of the two.
        string.flags = (string.flags & ~clear) | set;
        found = true;
    });
    if (object)
        object->Accept(marker);
    return found;
}

CPdfObject* SignatureContents(const PdfCrossRefEntry& entry, CPdfObject& object)
{
    const CPdfDictionary* dictionary = entry.role == PdfObjectRole::Signature ? object.AsDictionary() : nullptr;
    return dictionary ? dictionary->Get("Contents") : nullptr;
}

// A string that the cipher refuses keeps its bytes.
ResultCode DecryptStrings(PdfObjectCipher& cipher, CPdfObject& object)
{
    ByteBuffer plain;
    bool outOfMemory = false;
    StringWalker decryptor([&](CPdfString& string) {
        string.flags &= PdfStringFlags::Plain;
        if (HasFlag(string.flags, PdfStringFlags::Plain))
            return;
        ResultCode result = PdfApplyCipher(cipher, string.Bytes(), plain);
        if (Succeeded(result))
            result = string.SetBytes(plain.Span());
        // Only a shortage of memory is remembered, and it does not stop the walk: the strings
        // after it are still tried, and the failure is reported at the end.
        outOfMemory |= PdfIsOutOfMemory(result);
    });
    object.Accept(decryptor);
    return PdfAllocated(!outOfMemory);
}

PdfStreamCryptParams DescribeStream(const PdfCrossRefEntry& entry, const PdfFilterList& filters)
{
    PdfStreamCryptParams params;
    params.number = entry.number;
    params.generation = entry.generation;
    params.role = entry.role;
    params.useCryptFilter = filters.StartsWithCrypt();
    params.cryptFilterParams = params.useCryptFilter ? filters.ParametersAt(0) : nullptr;
    return params;
}

// The two arrays of a stream dictionary in the making.
class FilterArrays
{
public:
    ResultCode Add(Owned<CPdfObject> name, const CPdfObject* parameters)
    {
        RETURN_IF_FAILED(PdfAllocated(m_names && m_parameters));
        RETURN_IF_FAILED(m_names->Add(std::move(name)));
        // A null keeps the place of missing parameters, so that both arrays pair up by index.
        return m_parameters->Add(parameters ? parameters->Clone() : MakeOwned<CPdfNull>());
    }

    ResultCode StoreIn(CPdfDictionary& dictionary)
    {
        // Old entries go under their short keys too, or a reader could find two lists of filters.
        for (const std::string_view key : {"Filter", "F", "DecodeParms", "DP"})
            dictionary.Remove(key);
        if (!m_names || m_names->IsEmpty())
            return kOk;
        RETURN_IF_FAILED(dictionary.Set("Filter", std::move(m_names)));
        // For a lone FlateDecode without parameters the second array is [null], and only "Filter"
        // is written.
        return m_parameters->AllOfKind(PdfObjectKind::Null) ? kOk
                                                            : dictionary.Set("DecodeParms", std::move(m_parameters));
    }

private:
    Owned<CPdfArray> m_names = MakeOwned<CPdfArray>();
    Owned<CPdfArray> m_parameters = MakeOwned<CPdfArray>();
};

} // namespace

ResultCode PdfApplyCipher(PdfObjectCipher& cipher, ByteSpan bytes, ByteBuffer& result)
{
    uint32_t count = 0;
    RETURN_IF_FAILED(cipher.Transform(bytes, nullptr, count));
    RETURN_IF_FAILED(PdfAllocated(result.Resize(count)));
    if (count != 0)
        RETURN_IF_FAILED(cipher.Transform(bytes, result.Data(), count));
    // The second call may lower `count`: if the first answered 32 and the second wrote 20, the
    // buffer is cut to 20 bytes.
    result.Truncate(count);
    return kOk;
}

ResultCode DecryptLoadedObject(const PdfDocumentState& state, const PdfCrossRefEntry& entry, CPdfObject& object)
{
    PdfCryptInterface* crypt = state.Decrypter();
    if (!crypt)
        return kOk;
    if (entry.role == PdfObjectRole::Encryption)
    {
        MarkStrings(&object, PdfStringFlags::Plain);
        return kOk;
    }
    // The handler is not asked for a cipher when the object has no strings. This clearing has to
    // precede the marking of the signature contents, whose Plain flag it would wipe out.
    if (!MarkStrings(&object, PdfStringFlags::None, PdfStringFlags::Plain))
        return kOk;
    MarkStrings(SignatureContents(entry, object), PdfStringFlags::Plain);

    PdfRef<PdfObjectCipher> cipher;
    RETURN_IF_FAILED(crypt->MakeStringDecryptor(cipher, entry.number, entry.generation));
    return cipher ? DecryptStrings(*cipher, object) : kOk;
}

ResultCode GetStreamDecryptor(const PdfDocumentState& state, const CPdfStream& stream,
                              PdfRef<PdfStreamTransform>& decryptor)
{
    PdfCryptInterface* crypt = state.Decrypter();
    if (!crypt)
        return kOk;
    // The cipher parameters take number and generation from the owner's entry, so a stream without
    // an owner cannot be described.
    if (!stream.Owner())
        return kPdfInternalError;
    const PdfFilterList filters(stream.Dictionary());
    return crypt->MakeStreamDecryptor(decryptor, DescribeStream(*stream.Owner()->StoredEntry(), filters));
}

ResultCode PrepareObjectForWrite(const PdfCryptContext& context, const PdfCrossRefEntry& entry, CPdfObject& object,
                                 PdfRef<PdfObjectCipher>& cipher)
{
    // Reset first, so that the early returns leave no cipher and the strings are written as they
    // are.
    cipher.reset();
    if (entry.role == PdfObjectRole::Encryption)
    {
        MarkStrings(&object, PdfStringFlags::NeverEncrypt, kWriteFlags);
        return kOk;
    }
    if (!MarkStrings(&object, PdfStringFlags::None, kWriteFlags))
        return kOk;
    MarkStrings(SignatureContents(entry, object), kWriteFlags);
    PdfCryptInterface* crypt = context.cryptInterface;
    return crypt ? crypt->MakeStringEncryptor(cipher, entry.number, entry.generation) : kOk;
}

void PrepareTrailerForWrite(CPdfDictionary& trailer)
{
    // Nothing in the trailer is encrypted: it has no object number to make a cipher from. "ID"
    // comes second because the first pass clears Hexadecimal on all strings it meets.
    MarkStrings(&trailer, PdfStringFlags::NeverEncrypt, kWriteFlags);
    MarkStrings(trailer.Get("ID"), kWriteFlags);
}

ResultCode NormalizeCryptFilters(const PdfCryptContext& context, const PdfCrossRefEntry& entry,
                                 CPdfDictionary& dictionary, PdfRef<PdfStreamTransform>& encryptor)
{
    const PdfFilterList filters(dictionary);
    PdfStreamCryptParams params = DescribeStream(entry, filters);
    if (context.cryptInterface)
        RETURN_IF_FAILED(context.cryptInterface->MakeStreamEncryptor(encryptor, params));

    FilterArrays arrays;
    if (params.addCryptFilter)
        RETURN_IF_FAILED(arrays.Add(CPdfName::Make("Crypt"), params.newCryptFilterParams.get()));
    for (uint32_t i = 0; i < filters.Count(); ++i)
    {
        const CPdfName* name = filters.NameAt(i);
        // Old "Crypt" filters are dropped together with their parameters. From [Crypt
        // FlateDecode], [FlateDecode] remains, or [Crypt FlateDecode] with new parameters when the
        // handler asked for a filter.
        if (name && !name->Equals("Crypt"))
            RETURN_IF_FAILED(arrays.Add(name->Clone(), filters.ParametersAt(i)));
    }
    // Last, because it removes the entries that `filters` was read from.
    return arrays.StoreIn(dictionary);
}
