/*
 * Repairs the cross-reference data from a scan of the file, either by correcting offsets in the
 * existing section or by building a new one. A rebuild enters the objects that have a header of
 * their own, merges all usable trailers into one, and only marks object streams with
 * awaitsExpansion and ObjectStreamsPending. Their members are entered later by
 * ExpandObjectStreamsAndFinish, because listing them means reading the streams. Both ways end in
 * FinishSections.
 */
#include "pdf/file/repair/repair.h"

#include "pdf/file/loading/object_stream.h"
#include "pdf/file/loading/stream_length.h"
#include "pdf/file/reading/trailers.h"
#include "pdf/file/repair/file_scan.h"

namespace
{

using ScanItems = std::span<const PdfScanItem>;

// Damage is what the repair is there for, and only costs the item in which it lies.
ResultCode UnlessDamage(ResultCode result)
{
    return PdfIsNoFaultOfTheData(result) ? result : kOk;
}

bool CanMendTable(const PdfDocumentState& state, ScanItems items)
{
    // Trailer items are checked too. They carry the number 0, so a file with a scanned trailer can
    // only be mended if the section has an entry 0. MendTable relies on this when it dereferences
    // the entry of each item without a test.
    return state.Trailer() && !items.empty() && std::ranges::all_of(items, [&](const PdfScanItem& item) {
               return state.firstSection->GetEntry(item.number) != nullptr;
           });
}

ResultCode MendTable(PdfDocumentState& state, ScanItems items)
{
    // The items come in file order, so with several headers for one number the last decides:
    // object 5 at 100 and at 900 ends up at 900.
    for (const PdfScanItem& item : items)
    {
        PdfCrossRefEntry& entry = *state.firstSection->GetEntry(item.number);
        if (!item.isTrailer && entry.type == PdfEntryType::InUse && entry.position != item.offset)
        {
            entry.position = item.offset;
            // An earlier attempt may have read the wrong place, so the object has to be loaded
            // anew from the corrected one.
            entry.loadState = PdfLoadState::NeverLoaded;
        }
    }
    // These may have failed only because their object stream was not where the table said.
    state.firstSection->ForEachEntry([](PdfCrossRefEntry& entry) {
        if (entry.type == PdfEntryType::Compressed && entry.loadState == PdfLoadState::Failed)
            entry.loadState = PdfLoadState::NeverLoaded;
    });
    // Entries have just moved, so what was arranged by their old positions must not be used again.
    state.entriesByPosition.Free();
    state.errorFlags |= PdfErrorFlags::Repaired;

    // The encryption dictionary may be readable only now.
    return UnlessDamage(FinishSections(state, false));
}

// Fills one new section from the scanned items. The section needs an empty trailer dictionary
// beforehand, since Merge copies into it. Each item starts with a seek of its own, so an item that
// fails half way does not disturb the next.
class TableBuilder
{
public:
    TableBuilder(PdfDocumentState& state, PdfCrossRefSection& section)
        : m_state(state), m_section(section), m_lexer(*state.sourceReader, nullptr, &state.budget)
    {
    }

    ResultCode Add(const PdfScanItem& item)
    {
        RETURN_IF_FAILED(m_lexer.SeekTo(item.offset));
        return item.isTrailer ? MergeScannedTrailer() : CheckScannedObject(item);
    }

private:
    ResultCode MergeScannedTrailer();
    ResultCode CheckScannedObject(const PdfScanItem& item);
    ResultCode ExamineDictionary(const CPdfDictionary& dictionary, PdfCrossRefEntry& entry);
    ResultCode CheckStreamData(const CPdfObject& length);
    ResultCode Merge(const CPdfDictionary& trailer);

    PdfDocumentState& m_state;
    PdfCrossRefSection& m_section;
    CPdfLexer m_lexer;
};

// Each new key can move all the others.
ResultCode TableBuilder::Merge(const CPdfDictionary& trailer)
{
    // The charge is the product of both sizes: merging 10 keys into 20 costs 200, and merging into
    // a still empty trailer costs nothing.
    RETURN_IF_FAILED(m_state.budget.Spend(uint64_t{trailer.Count()} * m_section.trailer->Count()));
    return m_section.trailer->CopyFrom(trailer);
}

ResultCode TableBuilder::MergeScannedTrailer()
{
    Owned<CPdfDictionary> trailer;
    RETURN_IF_FAILED(m_lexer.ExpectKeyword("trailer", kPdfPropertyNotSet));
    RETURN_IF_FAILED(m_lexer.ReadDictionary(trailer, kPdfPropertyNotSet));
    return Merge(*trailer);
}

ResultCode TableBuilder::CheckScannedObject(const PdfScanItem& item)
{
    int64_t generation = 0;
    // The scan only saw two numbers before "obj". Reading the header again with the lexer, and
    // then the body, drops places that merely look like an object.
    RETURN_IF_FAILED(m_lexer.ExpectObjectHeader(item.number, generation));
    RETURN_IF_FAILED(m_lexer.ParseObject());
    auto entry = MakeOwned<PdfCrossRefEntry>(item.number, PdfEntryType::InUse, item.offset, item.generation);
    RETURN_IF_FAILED(PdfAllocated(entry));

    Owned<CPdfObject> object;
    // Damage found inside the dictionary does not cost the object its entry. It only means that
    // the object is not treated as an object stream.
    if (m_lexer.Type() == PdfTokenType::Object && Succeeded(m_lexer.MakeObject(object)) && object->AsDictionary())
        RETURN_IF_FAILED(UnlessDamage(ExamineDictionary(*object->AsDictionary(), *entry)));
    if (entry->awaitsExpansion)
        m_state.errorFlags |= PdfErrorFlags::ObjectStreamsPending;
    return m_section.Append(std::move(entry));
}

// References cannot be followed yet, so each is taken to lead to what is needed.
ResultCode TableBuilder::ExamineDictionary(const CPdfDictionary& dictionary, PdfCrossRefEntry& entry)
{
    const auto mayBeInteger = [](const CPdfObject* value) {
        return value && (value->IsProxy() || value->IsIntegral());
    };
    const CPdfObject* length = dictionary.Get("Length");
    const CPdfObject* type = dictionary.Get("Type");
    // Only streams with a type matter here. A length given directly has to be usable; one given by
    // reference cannot be judged yet and is let through.
    if (!length || !type || (!length->IsProxy() && !PdfStreamLength(length)))
        return kOk;
    // The dictionary of a cross-reference stream doubles as a trailer, so its keys are merged like
    // those behind the keyword "trailer".
    if (PdfIsName(type, "XRef"))
        return Merge(dictionary);
    if ((type->IsProxy() || PdfIsName(type, "ObjStm")) && mayBeInteger(dictionary.Get("N")) &&
        mayBeInteger(dictionary.Get("First")))
    {
        RETURN_IF_FAILED(CheckStreamData(*length));
        // Set only after the check of the data, so a stream that fails it is never expanded.
        entry.awaitsExpansion = true;
    }
    return kOk;
}

// Needs the lexer right behind the dictionary, where ParseObject in CheckScannedObject has left
// it. With a length by reference, the keyword "stream" is all that can be checked; with a direct
// one, the end of the stream has to be where the length puts it.
ResultCode TableBuilder::CheckStreamData(const CPdfObject& length)
{
    RETURN_IF_FAILED(m_lexer.ExpectKeyword("stream", kPdfInvalidObjectStructure));
    if (length.IsProxy())
        return kOk;
    RETURN_IF_FAILED(m_lexer.SkipToStreamData());
    return PdfExpectEndOfStream(m_lexer, m_lexer.GetPosition(), length.GetInt64(), m_state.source->GetSize());
}

ResultCode RebuildTable(PdfDocumentState& state, ScanItems items)
{
    // The old sections go first, so if the rebuild fails, the document is left without any.
    state.SetSections(nullptr);
    state.encrypted = false;
    auto section = MakeOwned<PdfCrossRefSection>(&state.document, false);
    RETURN_IF_FAILED(PdfAllocated(section && (section->trailer = MakeOwned<CPdfDictionary>())));

    TableBuilder builder(state, *section);
    for (const PdfScanItem& item : items)
        RETURN_IF_FAILED(UnlessDamage(builder.Add(item)));
    // No trailer gave a single key, so there is nothing that leads to the catalog.
    if (section->trailer->Count() == 0)
        return kPdfInvalidXref;
    // Each revision of an object has appended its own entry, in file order. The section is put in
    // order before others look entries up in it.
    RETURN_IF_FAILED(section->Normalize());
    state.SetSections(std::move(section));
    return FinishSections(state, false);
}

// A member found in an object stream, noted down until all streams have been listed. Entries are
// added only after that, so the section does not change while CollectMembers searches it.
struct CompressedObject
{
    uint32_t number;
    uint32_t container;
    uint16_t index;
};

// A plain object that lies behind the object stream in the file is the newer one. A stream that lists its own number
// among its members cannot hold itself, and keeps its entry.
ResultCode CollectMembers(PdfDocumentState& state, PdfCrossRefEntry& container, CArray<CompressedObject>& members)
{
    CArray<uint32_t> numbers;
    // The result is checked only at the end, so the members listed before a failure are still
    // used.
    const ResultCode result = ListObjectStream(state, container, numbers);
    for (uint32_t i = 0; i < numbers.Count(); ++i)
    {
        const PdfCrossRefEntry* plain = state.FindEntry(numbers[i]);
        // With the stream at 5000, a plain object 12 at 9000 is kept, while one at 3000 gives way
        // to the member.
        if (numbers[i] == container.number ||
            (plain && plain->type == PdfEntryType::InUse && plain->position > container.position))
            continue;
        RETURN_IF_FAILED(state.budget.Spend(PdfWorkBudget::kEntryCost));
        // The index counts skipped members too: if the stream lists 4, 12 and 9 and 12 is skipped,
        // 9 still has index 2.
        RETURN_IF_FAILED(PdfAllocated(members.Append({numbers[i], container.number, static_cast<uint16_t>(i)})));
    }
    return result;
}

// The streams are taken in file order, so that the latest revision of an object wins.
ResultCode ExpandObjectStreams(PdfDocumentState& state)
{
    PdfCrossRefSection& section = *state.firstSection;
    CPtrArray<PdfCrossRefEntry> containers;
    // Collecting a stream also clears its mark, so it is not expanded a second time.
    RETURN_IF_FAILED(section.CollectEntries(
        containers, [](PdfCrossRefEntry& entry) { return std::exchange(entry.awaitsExpansion, false); }));
    std::ranges::sort(containers, {}, &PdfCrossRefEntry::position);

    CArray<CompressedObject> members;
    for (PdfCrossRefEntry* container : containers)
    {
        const ResultCode result = CollectMembers(state, *container, members);
        // A bad object stream is recorded and the others are still expanded; only a lack of memory
        // ends the loop.
        if (Failed(result) && PdfIsOutOfMemory(state.Damaged(PdfErrorFlags::BadObjectStream, result)))
            return result;
    }
    state.entriesByPosition.Free();
    // In a compressed entry, the container's number takes the place of the offset and the index
    // that of the generation.
    for (const auto& [number, container, index] : members)
        RETURN_IF_FAILED(
            section.Append(MakeOwned<PdfCrossRefEntry>(number, PdfEntryType::Compressed, container, index)));
    return section.Normalize();
}

} // namespace

ResultCode Repair(PdfDocumentState& state)
{
    RETURN_IF_FAILED(state.scan.Run(*state.sourceReader));
    const ScanItems items = state.scan.Items();
    return CanMendTable(state, items) ? MendTable(state, items) : RebuildTable(state, items);
}

ResultCode ExpandObjectStreamsAndFinish(PdfDocumentState& state)
{
    if (state.HasErrors(PdfErrorFlags::ObjectStreamsPending))
    {
        RETURN_IF_FAILED(ExpandObjectStreams(state));
        // Cleared only after success, so the flag still shows the unfinished work if the expansion
        // fails.
        state.errorFlags &= ~PdfErrorFlags::ObjectStreamsPending;
    }
    return FinishSections(state, true);
}
