/*
 * Keeps each section's entries in runs of consecutive numbers, sorted and apart from each other,
 * so that a lookup is a binary search for the run and an index into it. Insert keeps that order
 * with each call, while Append only adds at the back and leaves the sorting to Normalize. When one
 * entry takes another's place, the holder that proxies lead to moves over before the old entry is
 * deleted.
 */
#include "pdf/file/object_table.h"

#include "pdf/file/document.h"

namespace
{

using RunList = Vector<PdfCrossRefRun>;

ResultCode InsertRun(RunList& runs, size_t index, PdfCrossRefEntry& entry)
{
    PdfCrossRefRun run;
    RETURN_IF_FAILED(PdfAllocated(run.entries.Append(&entry)));
    return CatchOutOfMemory(kPdfOutOfMemory, [&] {
        runs.insert(runs.begin() + static_cast<ptrdiff_t>(index), std::move(run));
        return kOk;
    });
}

ResultCode AppendToRuns(RunList& runs, PdfCrossRefEntry& entry)
{
    // End() is one past the last number. Behind a run 3 to 5, a 6 extends it, while a 5 or a 9
    // opens a new run, so duplicates and numbers out of order are kept here.
    if (!runs.empty() && runs.back().End() == entry.number)
        return PdfAllocated(runs.back().entries.Append(&entry));
    return InsertRun(runs, runs.size(), entry);
}

struct OrderedEntry
{
    // The members are compared in this order. No two entries share an `order`, so the pointer
    // never decides, and the later of two equal numbers sorts last.
    uint32_t number;
    uint32_t order;
    PdfCrossRefEntry* entry;

    auto operator<=>(const OrderedEntry&) const = default;
};

} // namespace

PdfCrossRefEntry::~PdfCrossRefEntry()
{
    // With a redirect the holder belongs to that entry, and has to lead back to it before this one
    // goes.
    if (holder && redirect)
        holder->entry = redirect;
    else
        delete holder;
    if (section && section->writable && section->document && position >= 0)
        static_cast<void>(section->document->State().blockFile.FreeChain(position));
}

CPdfDocument* PdfCrossRefEntry::GetDocument() const
{
    return section ? section->document : nullptr;
}

PdfObjectHolder* PdfCrossRefEntry::GetHolder()
{
    if (!holder)
    {
        holder = redirect ? redirect->GetHolder() : MakeOwned<PdfObjectHolder>().release();
        if (holder)
            holder->entry = this;
    }
    return holder;
}

Owned<CPdfObjectProxy> PdfCrossRefEntry::NewProxy()
{
    return GetHolder() ? MakeProxy(*holder) : nullptr;
}

void PdfCrossRefEntry::TakeHolderOf(PdfCrossRefEntry& old)
{
    if (redirect == &old)
        redirect = old.redirect;
    if (!old.holder)
        return;
    // Emptied, so that the destructor of `old` neither deletes the holder nor points it elsewhere.
    holder = std::exchange(old.holder, nullptr);
    holder->entry = this;
}

PdfCrossRefSection::~PdfCrossRefSection()
{
    ForEachEntry([](PdfCrossRefEntry& entry) { delete &entry; });
}

int32_t PdfCrossRefSection::FindRun(uint32_t number) const
{
    // Only the run before the first one that starts past the number can hold it. With runs 1 to 3
    // and 7 to 9, an 8 gives 1, while a 5 gives ~1, which is -2. The complement tells insertion at
    // index 0 from a find in run 0.
    const auto after = std::ranges::upper_bound(m_runs, number, {}, &PdfCrossRefRun::First);
    const auto index = static_cast<int32_t>(after - m_runs.begin());
    return index > 0 && number < std::prev(after)->End() ? index - 1 : ~index;
}

PdfCrossRefEntry* PdfCrossRefSection::GetEntry(uint32_t number) const
{
    const int32_t index = FindRun(number);
    if (index < 0)
        return nullptr;
    const PdfCrossRefRun& run = m_runs[static_cast<size_t>(index)];
    return run.entries[number - run.First()];
}

PdfCrossRefEntry* PdfCrossRefSection::FindEntry(uint32_t number) const
{
    // A free entry counts as found too, so it hides an older one that is in use.
    for (const PdfCrossRefSection* section = this; section; section = section->older.get())
    {
        if (PdfCrossRefEntry* entry = section->GetEntry(number))
            return entry;
    }
    return nullptr;
}

ResultCode PdfCrossRefSection::Insert(Owned<PdfCrossRefEntry> entry)
{
    RETURN_IF_FAILED(PdfAllocated(entry));
    // The table takes ownership only once this has succeeded; after a failure the entry is deleted
    // on return.
    RETURN_IF_FAILED(Place(*entry));
    maxObjectNumber = std::max(maxObjectNumber, entry->number);
    entry.release()->section = this;
    return kOk;
}

ResultCode PdfCrossRefSection::Place(PdfCrossRefEntry& entry)
{
    const int32_t found = FindRun(entry.number);
    if (found >= 0)
    {
        PdfCrossRefRun& run = m_runs[static_cast<size_t>(found)];
        const Owned<PdfCrossRefEntry> old(std::exchange(run.entries[entry.number - run.First()], &entry));
        entry.TakeHolderOf(*old);
        return kOk;
    }

    const auto next = m_runs.begin() + ~found;
    const bool joinsPrevious = next != m_runs.begin() && std::prev(next)->End() == entry.number;
    // For the highest 32-bit number the sum wraps to 0, but no run can start behind that number,
    // so `next` is the end and the comparison is not reached.
    const bool joinsNext = next != m_runs.end() && next->First() == entry.number + 1;
    if (!joinsPrevious)
        return joinsNext ? PdfAllocated(next->entries.InsertAt(0, &entry))
                         : InsertRun(m_runs, static_cast<size_t>(~found), entry);

    CPtrArray<PdfCrossRefEntry>& entries = std::prev(next)->entries;
    const std::span<PdfCrossRefEntry*> tail = joinsNext ? next->entries.Span() : std::span<PdfCrossRefEntry*>();
    // A 4 between the runs 1 to 3 and 5 to 6 makes one run 1 to 6. The space for all is reserved
    // first, so that a failure does not leave the run with an entry that Insert then deletes.
    RETURN_IF_FAILED(PdfAllocated(entries.Reserve(entries.Count() + 1 + tail.size()) && entries.Append(&entry) &&
                                  entries.AppendRange(tail)));
    if (joinsNext)
        m_runs.erase(next);
    return kOk;
}

PdfCrossRefEntry* PdfCrossRefSection::AddEntry(PdfObjectRole role)
{
    const uint32_t number = maxObjectNumber + 1;
    if (number == 0 || Failed(Insert(MakeOwned<PdfCrossRefEntry>(number, PdfEntryType::InUse))))
        return nullptr;
    PdfCrossRefEntry* entry = GetEntry(number);
    entry->role = role;
    return entry;
}

Owned<CPdfObjectProxy> PdfCrossRefSection::AddObject(Owned<CPdfObject> object, PdfObjectRole role)
{
    auto holder = MakeOwned<PdfObjectHolder>();
    Owned<CPdfObjectProxy> proxy = holder ? MakeProxy(*holder) : nullptr;
    // The entry comes last of the steps that can fail, so that a failure leaves no number without
    // an object.
    PdfCrossRefEntry* entry = proxy ? AddEntry(role) : nullptr;
    if (!entry)
        return nullptr;
    holder->entry = entry;
    holder->Adopt(std::move(object));
    entry->holder = holder.release();
    return proxy;
}

ResultCode PdfCrossRefSection::Append(Owned<PdfCrossRefEntry> entry)
{
    RETURN_IF_FAILED(PdfAllocated(entry));
    // Unlike Insert, this leaves `maxObjectNumber` to a later UpdateMaxNumber.
    RETURN_IF_FAILED(AppendToRuns(m_runs, *entry));
    entry.release()->section = this;
    return kOk;
}

ResultCode PdfCrossRefSection::Normalize()
{
    // True for runs that adjoin, overlap or are out of order: a run 5 to 6 before a 2 gives 7 >=
    // 2.
    const auto touches = [](const PdfCrossRefRun& a, const PdfCrossRefRun& b) { return a.End() >= b.First(); };
    if (std::ranges::adjacent_find(m_runs, touches) == m_runs.end())
        return kOk;

    CArray<OrderedEntry> all;
    bool complete = true;
    ForEachEntry([&](PdfCrossRefEntry& entry) { complete &= all.Append({entry.number, all.Count(), &entry}); });
    RETURN_IF_FAILED(PdfAllocated(complete));
    std::ranges::sort(all);
    const auto isReplaced = [&](uint32_t i) { return i + 1 < all.Count() && all[i + 1].number == all[i].number; };

    // Built aside, so that after a failure `m_runs` still holds all entries and the section can
    // delete them.
    RunList runs;
    for (uint32_t i = 0; i < all.Count(); ++i)
    {
        if (!isReplaced(i))
            RETURN_IF_FAILED(AppendToRuns(runs, *all[i].entry));
    }
    m_runs = std::move(runs);
    // Of three entries numbered 4, the first hands its holder to the second and that one to the
    // third; each giver is deleted right after.
    for (uint32_t i = 0; i < all.Count(); ++i)
    {
        if (isReplaced(i))
            all[i + 1].entry->TakeHolderOf(*Owned<PdfCrossRefEntry>(all[i].entry));
    }
    return kOk;
}

bool PdfCrossRefSection::IsRangeCovered(uint64_t from, uint64_t to) const
{
    while (from < to)
    {
        const auto number = static_cast<uint32_t>(from);
        // A value past 32 bits has no entry; without the comparison, the cast would look up a low
        // number instead.
        const PdfCrossRefEntry* entry = number == from ? FindEntry(number) : nullptr;
        if (!entry)
            return false;
        from = entry->section->m_runs[static_cast<size_t>(entry->section->FindRun(number))].End();
    }
    return true;
}

void PdfCrossRefSection::UpdateMaxNumber()
{
    // The older sections go first, since each section takes over the maximum of the next older
    // one.
    if (older)
        older->UpdateMaxNumber();
    maxObjectNumber = std::max(HighestNumber(), older ? older->maxObjectNumber : 0);
}

void PdfCrossRefSection::SetObjectRole(uint32_t number, PdfObjectRole role) const
{
    if (PdfCrossRefEntry* entry = FindEntry(number))
        entry->role = role;
}

void PdfCrossRefSection::SetAllMarks(PdfHolderMark mark) const
{
    for (const PdfCrossRefSection* section = this; section; section = section->older.get())
    {
        section->ForEachEntry([mark](PdfCrossRefEntry& entry) {
            if (entry.holder)
                entry.holder->mark = mark;
        });
    }
}
