// The common interface of all PDF values, and the holder that stands behind each indirect object.
#pragma once

#include "foundation/memory/owned.h"
#include "pdf/results.h"

#include <bit>

class CPdfArray;
class CPdfBoolean;
class CPdfDictionary;
class CPdfDocument;
class CPdfInteger;
class CPdfName;
class CPdfNull;
class CPdfObjectProxy;
class CPdfReal;
class CPdfReference;
class CPdfStream;
class CPdfString;
struct PdfCrossRefEntry;
struct PdfObjectHolder;

enum class PdfObjectKind : int32_t
{
    Unloadable = -1, // what a proxy answers when its object cannot be loaded
    Null,
    Integer,
    Real,
    Boolean,
    Name,
    String,
    Dictionary,
    Array,
    Stream,
    Reference, // a 64-bit integer; "n g R" is a CPdfObjectProxy
    Token,
};

class CPdfObjectVisitor
{
public:
    virtual void VisitReal(CPdfReal&) {}
    virtual void VisitInteger(CPdfInteger&) {}
    virtual void VisitReference(CPdfReference&) {}
    virtual void VisitBoolean(CPdfBoolean&) {}
    virtual void VisitNull(CPdfNull&) {}
    virtual void VisitString(CPdfString&) {}
    virtual void VisitName(CPdfName&) {}
    virtual void VisitArray(CPdfArray&) {}
    virtual void VisitDictionary(CPdfDictionary&) {}
    virtual void VisitStream(CPdfStream&) {}
    virtual void VisitProxy(CPdfObjectProxy&) {}

protected:
    ~CPdfObjectVisitor() = default;
};

class CPdfObject : public CMemObject
{
public:
    // What the numeric getters answer for an object that holds no such number.
    static constexpr double kNoReal = std::bit_cast<double>(uint64_t{0x7FFFFFFFFFFFFFFF});
    static constexpr int32_t kNoInt = static_cast<int32_t>(0xCCCCCCCC);
    static constexpr int64_t kNoInt64 = static_cast<int64_t>(0xCCCCCCCCCCCCCCCC);

    CPdfObject(const CPdfObject&) = delete;
    CPdfObject& operator=(const CPdfObject&) = delete;
    virtual ~CPdfObject() = default;

    virtual PdfObjectKind GetType() const = 0;
    virtual bool IsProxy() const { return false; }
    virtual bool IsToken() const { return false; }
    bool IsNumeric() const;
    bool IsIntegral() const;

    // A deep copy without owner; null when memory is short.
    virtual Owned<CPdfObject> Clone() const = 0;
    virtual bool CanClone() const { return true; } // false for a stream

    // Loads nothing: a proxy equals only a proxy for the same object.
    bool IsEqual(const CPdfObject* other) const;

    virtual void Accept(CPdfObjectVisitor& visitor) = 0;
    virtual void Unload() {}

    virtual double GetReal() const { return kNoReal; }
    virtual int32_t GetInt() const { return kNoInt; }
    virtual int64_t GetInt64() const { return kNoInt64; }

    // The down-casts see through a proxy, and answer null for another kind. A stream answers its dictionary.
    CPdfReal* AsReal();
    CPdfInteger* AsInteger();
    CPdfReference* AsReference();
    CPdfBoolean* AsBoolean();
    CPdfNull* AsNull();
    CPdfName* AsName();
    CPdfString* AsString();
    CPdfDictionary* AsDictionary();
    CPdfArray* AsArray();
    CPdfStream* AsStream();
    const CPdfReal* AsReal() const { return Mutable().AsReal(); }
    const CPdfInteger* AsInteger() const { return Mutable().AsInteger(); }
    const CPdfReference* AsReference() const { return Mutable().AsReference(); }
    const CPdfBoolean* AsBoolean() const { return Mutable().AsBoolean(); }
    const CPdfNull* AsNull() const { return Mutable().AsNull(); }
    const CPdfName* AsName() const { return Mutable().AsName(); }
    const CPdfString* AsString() const { return Mutable().AsString(); }
    const CPdfDictionary* AsDictionary() const { return Mutable().AsDictionary(); }
    const CPdfArray* AsArray() const { return Mutable().AsArray(); }
    const CPdfStream* AsStream() const { return Mutable().AsStream(); }

    // The indirect object that contains this one; for a proxy, the one that it stands for.
    PdfObjectHolder* Owner() const { return m_owner; }
    virtual void SetOwner(PdfObjectHolder* holder) { m_owner = holder; }
    virtual bool IsOwnerMarked() const;
    PdfObjectHolder* SetModified();
    CPdfDocument* GetDocument() const;

protected:
    explicit CPdfObject(PdfObjectHolder* owner = nullptr) : m_owner(owner) {}

    // The object that carries the value: this one, or what a proxy loads. Null when loading fails.
    virtual CPdfObject* Resolve() const { return &Mutable(); }

    // `other` is a direct object of the same kind, or a proxy when this one is.
    virtual bool HasSameValue(const CPdfObject& other) const = 0;

private:
    CPdfObject& Mutable() const { return const_cast<CPdfObject&>(*this); }

    template <typename Class>
    Class* As(PdfObjectKind kind);

    PdfObjectHolder* m_owner;
};

// Whether `object` is of that kind itself, and neither null nor a proxy.
inline bool PdfIsDirect(const CPdfObject* object, PdfObjectKind kind)
{
    return object && !object->IsProxy() && object->GetType() == kind;
}

enum class PdfHolderMark : uint16_t
{
    None,
    Visited,    // by the walk of the page tree
    NotWritten, // while a save's beforeCommit callback runs
};

// The record behind one indirect object. It belongs to an entry of the document's object table and keeps its address
// while the object is loaded, unloaded and renumbered.
struct PdfObjectHolder : CMemObject
{
    // The entry that says where the object is stored; during a save, `entry` is the one with its new number.
    PdfCrossRefEntry* StoredEntry() const;
    CPdfDocument* GetDocument() const;
    ResultCode Load();
    void Adopt(Owned<CPdfObject> loaded);

    PdfCrossRefEntry* entry = nullptr;
    Owned<CPdfObject> object; // null while not loaded
    PdfHolderMark mark = PdfHolderMark::None;
    bool modified = false;
    bool loading = false;
};
