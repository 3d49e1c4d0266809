// The points at which loading and saving consult a security handler. Without one they leave the data as it is.
#pragma once

#include "foundation/memory/array.h"
#include "pdf/file/security/handler.h"

struct PdfDocumentState;

// Both steps of a cipher: asks for the size of the result, and then for the result.
ResultCode PdfApplyCipher(PdfObjectCipher& cipher, ByteSpan bytes, ByteBuffer& result);

// Decrypts the strings of an object that was read from its own place in the file.
ResultCode DecryptLoadedObject(const PdfDocumentState& state, const PdfCrossRefEntry& entry, CPdfObject& object);

// Null when the stream's bytes are plain.
ResultCode GetStreamDecryptor(const PdfDocumentState& state, const CPdfStream& stream,
                              PdfRef<PdfStreamTransform>& decryptor);

// Sets the flags of the object's strings for the serializer, and makes their cipher when they need one.
ResultCode PrepareObjectForWrite(const PdfCryptContext& context, const PdfCrossRefEntry& entry, CPdfObject& object,
                                 PdfRef<PdfObjectCipher>& cipher);
void PrepareTrailerForWrite(CPdfDictionary& trailer);

// Rewrites the filter entries in the copy of a stream's dictionary that is about to be written: full keys, arrays, and
// a "Crypt" filter only when the handler asks for one. `encryptor` is null when the data is written as it is.
ResultCode NormalizeCryptFilters(const PdfCryptContext& context, const PdfCrossRefEntry& entry,
                                 CPdfDictionary& dictionary, PdfRef<PdfStreamTransform>& encryptor);
