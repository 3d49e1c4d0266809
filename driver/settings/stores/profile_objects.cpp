#include "driver/settings/stores/profile_objects.h"

namespace
{

ResultCode SetEntry(CPdfDictionary& dictionary, const wchar_t* name, Owned<CPdfObject> value)
{
    CPdfName key;
    RETURN_IF_FAILED(key.SetText(name));
    return dictionary.Set(key.View(), std::move(value));
}

Owned<CPdfObject> MakeText(const wchar_t* text)
{
    auto string = MakeOwned<CPdfString>();
    return string && Succeeded(string->SetText(text)) ? std::move(string) : nullptr;
}

Owned<CPdfObject> MakeLeaf(ParamRef leaf)
{
    if (const wchar_t* name = leaf.Node()->Row().NameOf(leaf.Node()->Value()))
        return MakeText(name);
    switch (leaf.Type())
    {
    case ParamType::Int32:
        return MakeOwned<CPdfInteger>(leaf.GetInt());
    case ParamType::Int64:
        return MakeOwned<CPdfReference>(leaf.GetInt64());
    case ParamType::Double:
        return MakeOwned<CPdfReal>(leaf.GetDouble());
    case ParamType::Binary:
        return CPdfString::Make(leaf.GetBinary());
    default:
        return MakeText(leaf.GetString());
    }
}

struct ObjectWriter
{
    CPdfDocument& document;
    SaveScope scope;

    Owned<CPdfObject> MakeObject(ParamNode& node) const
    {
        if (!node.Row().IsGroup())
            return MakeLeaf(&node);
        Owned<CPdfObject> group = document.NewIndirectObject(PdfObjectKind::Dictionary);
        CPdfDictionary* dictionary = group ? group->AsDictionary() : nullptr;
        return dictionary && Succeeded(WriteChildren(node, *dictionary)) ? std::move(group) : nullptr;
    }

    ResultCode WriteChildren(const ParamNode& node, CPdfDictionary& dictionary) const
    {
        for (ParamNode* child : node.Children())
        {
            if (IsWritten(*child, scope))
                RETURN_IF_FAILED(SetEntry(dictionary, child->Name(), MakeObject(*child)));
        }
        if (node.Items().IsEmpty())
            return kOk;

        auto array = MakeOwned<CPdfArray>();
        RETURN_IF_FAILED(PdfAllocated(array));
        for (ParamNode* item : node.Items())
        {
            if (IsWritten(*item, scope))
                RETURN_IF_FAILED(array->Add(MakeObject(*item)));
        }
        return SetEntry(dictionary, node.Items()[0].Name(), std::move(array));
    }
};

ResultCode Decode(ByteSpan bytes, CStrBufW& text)
{
    const int32_t length = PdfText_Decode(bytes, text);
    if (length >= 0)
        return kOk;
    return static_cast<StrStatus>(length) == StrStatus::OutOfMemory ? kPdfOutOfMemory : kPdfInvalidPropertyValue;
}

ResultCode ReadString(const CPdfString& string, ParamRef leaf)
{
    if (leaf.Type() == ParamType::Binary)
        return PdfAllocated(leaf.SetBinary(string.Bytes()));
    CStrBufW text;
    RETURN_IF_FAILED(Decode(string.Bytes(), text));
    leaf.SetString(text.Text());
    return kOk;
}

// The depth of the walk is that of the tree's table, whatever cycles the file has.
class ObjectReader
{
public:
    ResultCode ReadNode(const CPdfObject& object, ParamRef node)
    {
        if (!node || !node.Node()->IsStored())
            return kOk;
        switch (object.GetType())
        {
        case PdfObjectKind::Unloadable:
            return kPdfInvalidFileFormat;
        case PdfObjectKind::Integer:
        case PdfObjectKind::Reference:
            node.SetInt64(object.GetInt64());
            return kOk;
        case PdfObjectKind::Real:
            node.SetDouble(object.GetReal());
            return kOk;
        case PdfObjectKind::String:
            return object.AsString() ? ReadString(*object.AsString(), node) : kPdfInvalidPropertyValue;
        case PdfObjectKind::Dictionary:
            return object.AsDictionary() ? ReadGroup(*object.AsDictionary(), node) : kPdfInvalidPropertyValue;
        default:
            return kOk;
        }
    }

private:
    // Many references may share one object, so that a small file could ask for any amount of memory and time.
    static constexpr uint32_t kMaxItems = 20'000;
    static constexpr uint32_t kMaxEntries = 1'000'000;

    ResultCode ReadGroup(const CPdfDictionary& dictionary, ParamRef group)
    {
        if (!group.IsGroup())
            return kOk;
        for (const CPdfDictionary::Entry& entry : dictionary)
        {
            if (++m_entries > kMaxEntries || entry.value->GetType() == PdfObjectKind::Unloadable)
                return kPdfInvalidFileFormat;
            CStrBufW key;
            RETURN_IF_FAILED(Decode(AsBytes(entry.Key()), key));
            const CPdfArray* array = entry.value->AsArray();
            RETURN_IF_FAILED(array ? ReadItems(*array, group) : ReadNode(*entry.value, group.Find(key)));
        }
        return kOk;
    }

    ResultCode ReadItems(const CPdfArray& array, ParamRef list)
    {
        if (!list.Node()->ItemTemplate())
            return kOk;
        for (const CPdfObject* element : array)
        {
            if (++m_items > kMaxItems)
                return kPdfInvalidFileFormat;
            RETURN_IF_FAILED(ReadNode(*element, list.AddItem()));
        }
        return kOk;
    }

    uint32_t m_items = 0;
    uint32_t m_entries = 0;
};

// Moves `object` from the root's object to the node's; to null when the file lacks it.
ResultCode Descend(const CPdfObject*& object, const ParamNode& node)
{
    if (!node.Parent())
        return kOk;
    RETURN_IF_FAILED(Descend(object, *node.Parent()));
    if (object && object->GetType() == PdfObjectKind::Unloadable)
        return kPdfInvalidFileFormat;
    CPdfName key;
    RETURN_IF_FAILED(key.SetText(node.Name()));
    const bool isGroup = object && object->GetType() == PdfObjectKind::Dictionary;
    object = isGroup ? object->AsDictionary()->Get(key.View()) : nullptr;
    return kOk;
}

} // namespace

Owned<CPdfObject> MakeProfileObject(CPdfDocument& document, ParamNode& start, SaveScope scope)
{
    Owned<CPdfObject> object = ObjectWriter{document, scope}.MakeObject(start);
    return !object || object->IsProxy() ? std::move(object) : document.AddIndirectObject(std::move(object));
}

ResultCode ReadProfileObject(const CPdfObject& profile, ParamRef start)
{
    if (!start)
        return kCommonInvalidArgument;
    const CPdfObject* object = &profile;
    RETURN_IF_FAILED(Descend(object, *start.Node()));
    if (object)
        RETURN_IF_FAILED(ObjectReader().ReadNode(*object, start));
    return PdfAllocated(!start.Node()->IsTreeIncomplete());
}
