/*
 * Walks the sections from newest to oldest and swaps the reference tokens in their trailers for
 * proxies, then fills gaps in the newest trailer from the older ones. The tokens have to go first,
 * because the check for encryption and the tagging of roles both follow proxies. A call that is
 * not final can be repeated once more entries are known, as it passes over what is already
 * resolved. Roles are set in the final call, and may load catalogs, which are unloaded again at
 * the end.
 */
#include "pdf/file/reading/trailers.h"

#include "pdf/objects/objects.h"

namespace
{

// Resolves the tokens of one section's trailer, at any depth of directly nested dictionaries and
// arrays.
class ReferenceResolver
{
public:
    ReferenceResolver(PdfDocumentState& state, const PdfCrossRefSection& section, bool final)
        : m_state(state), m_section(section), m_final(final)
    {
    }

    ResultCode ResolveTrailerReferences(CPdfObject& container);

private:
    // Leaves `replacement` null for a member that stays.
    ResultCode ResolveMember(CPdfObject& member, Owned<CPdfObject>& replacement);

    PdfDocumentState& m_state;
    const PdfCrossRefSection& m_section;
    bool m_final;
};

ResultCode ReferenceResolver::ResolveTrailerReferences(CPdfObject& container)
{
    Owned<CPdfObject> replacement;
    if (CPdfDictionary* dictionary = container.AsDictionary())
    {
        for (const CPdfDictionary::Entry& entry : *dictionary)
        {
            RETURN_IF_FAILED(ResolveMember(*entry.value, replacement));
            if (replacement)
                RETURN_IF_FAILED(dictionary->Set(entry.Key(), std::move(replacement)));
        }
    }
    else if (CPdfArray* array = container.AsArray())
    {
        for (uint32_t i = 0; i < array->Count(); ++i)
        {
            RETURN_IF_FAILED(ResolveMember(*array->GetAt(i), replacement));
            if (replacement)
                RETURN_IF_FAILED(array->SetAt(i, std::move(replacement)));
        }
    }
    return kOk;
}

ResultCode ReferenceResolver::ResolveMember(CPdfObject& member, Owned<CPdfObject>& replacement)
{
    // A proxy is not entered, which keeps the walk inside the trailer itself. A plain value such
    // as a number goes through the recursion unchanged, being neither dictionary nor array.
    if (!member.IsToken())
        return member.IsProxy() ? kOk : ResolveTrailerReferences(member);

    const uint32_t number = static_cast<const CPdfRefToken&>(member).Number();
    // The search starts at the trailer's own section, so that an old trailer gets the object as
    // its revision saw it. Only if neither that section nor an older one has the number is the
    // whole document asked, and the reference noted as pointing forward.
    if (PdfCrossRefEntry* entry = m_section.FindEntry(number))
        replacement = entry->NewProxy();
    else if (PdfCrossRefEntry* newer = m_state.FindEntry(number))
    {
        m_state.errorFlags |= PdfErrorFlags::ForwardReference;
        replacement = newer->NewProxy();
    }
    else if (m_final)
    {
        m_state.errorFlags |= PdfErrorFlags::MissingObject;
        replacement = MakeOwned<CPdfNull>();
    }
    else
        return kOk;
    // Reached only when a replacement was due, so null here means that memory ran out.
    return PdfAllocated(replacement);
}

// Gives the newest trailer the value of the first older one that has the key.
ResultCode Inherit(PdfCrossRefSection& first, std::string_view key)
{
    for (const PdfCrossRefSection* section = &first; section; section = section->older.get())
    {
        // The newest trailer's own value ends the search at once. An older value is cloned, since
        // its trailer keeps the original.
        if (const CPdfObject* value = section->trailer ? section->trailer->Get(key) : nullptr)
            return section == &first ? kOk : first.trailer->Set(key, value->Clone());
    }
    return kOk;
}

ResultCode CompleteTrailer(PdfDocumentState& state)
{
    const CPdfDictionary& trailer = *state.Trailer();
    // Worked out before anything is inherited, so that the flag records what the newest trailer
    // itself lacked. "ID" is fetched only for a trailer with "Encrypt"; a plain file may go
    // without it.
    const bool needsId = trailer.Get("Encrypt") && !trailer.Get("ID");
    if (needsId || !trailer.Get("Root"))
        state.errorFlags |= PdfErrorFlags::IncompleteTrailer;
    RETURN_IF_FAILED(Inherit(*state.firstSection, "Root"));
    RETURN_IF_FAILED(Inherit(*state.firstSection, "Info"));
    if (needsId)
        RETURN_IF_FAILED(Inherit(*state.firstSection, "ID"));
    return trailer.Get("Root") ? kOk : state.Damaged(PdfErrorFlags::NoRoot, kPdfInvalidXref);
}

void TagTarget(const PdfCrossRefSection& section, const CPdfObject* reference, PdfObjectRole role)
{
    // The role goes to the entry that this section sees under the number, which need not be the
    // one the holder is stored under. Without a target nothing is tagged.
    if (const PdfObjectHolder* holder = PdfProxyTarget(reference))
        section.SetObjectRole(holder->StoredEntry()->number, role);
}

void TagCatalog(const PdfDocumentState& state, const PdfCrossRefSection& section, const CPdfObject& root)
{
    // Trying to load it out of an object stream that cannot be decrypted yet would brand it as damaged.
    const PdfObjectHolder* holder = PdfProxyTarget(&root);
    if (holder && state.encrypted && !state.Decrypter() && holder->StoredEntry()->type == PdfEntryType::Compressed)
        return;
    const CPdfDictionary* catalog = root.AsDictionary();
    if (!catalog)
        return;
    TagTarget(section, &root, PdfObjectRole::Catalog);
    TagTarget(section, catalog->Get("Metadata"), PdfObjectRole::Metadata);
}

// Only once all revisions are tagged: they usually share one catalog, which each would otherwise load anew.
void UnloadCatalogs(const PdfDocumentState& state)
{
    for (const PdfCrossRefSection* section = state.firstSection.get(); section; section = section->older.get())
    {
        CPdfObject* root = section->trailer ? section->trailer->Get("Root") : nullptr;
        // A modified catalog stays loaded, since unloading it would lose the changes.
        if (const PdfObjectHolder* holder = PdfProxyTarget(root); holder && !holder->modified)
            root->Unload();
    }
}

} // namespace

ResultCode FinishSections(PdfDocumentState& state, bool final)
{
    for (PdfCrossRefSection* section = state.firstSection.get(); section; section = section->older.get())
    {
        if (section->trailer)
            RETURN_IF_FAILED(ReferenceResolver(state, *section, final).ResolveTrailerReferences(*section->trailer));
    }
    if (!state.Trailer())
        return kPdfXrefNotFound;
    state.firstSection->UpdateMaxNumber();
    // Needs the resolved trailer, as "Encrypt" may be a reference, and has to come before the
    // tagging, where TagCatalog reads the flag.
    state.encrypted = state.Trailer()->GetDictionary("Encrypt") != nullptr;
    RETURN_IF_FAILED(CompleteTrailer(state));
    if (final)
        TagSpecialObjects(state);
    return kOk;
}

void TagSpecialObjects(PdfDocumentState& state)
{
    for (const PdfCrossRefSection* section = state.firstSection.get(); section; section = section->older.get())
    {
        // 0 stands for a section read from a table, which has no stream object to tag.
        if (section->xrefStreamNumber != 0)
            section->SetObjectRole(section->xrefStreamNumber, PdfObjectRole::XrefStream);
        if (!section->trailer)
            continue;
        TagTarget(*section, section->trailer->Get("Encrypt"), PdfObjectRole::Encryption);
        if (const CPdfObject* root = section->trailer->Get("Root"))
            TagCatalog(state, *section, *root);
    }
    UnloadCatalogs(state);
}
