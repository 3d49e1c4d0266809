// The table of a document's indirect objects: a chain of sections, one for each revision of the file, newest first.
// It has no lock of its own.
#pragma once

#include "foundation/memory/array.h"
#include "foundation/memory/containers.h"
#include "pdf/file/security/handler.h"
#include "pdf/objects/dictionary.h"
#include "pdf/objects/proxy.h"

class PdfCrossRefSection;

enum class PdfEntryType : uint8_t
{
    Free,
    InUse,
    Compressed, // in an object stream
};

enum class PdfLoadState : uint8_t
{
    NeverLoaded,
    Failed,
    Loaded,
    Mended,
};

struct PdfCrossRefEntry : CMemObject
{
    static constexpr int64_t kNoPosition = -1;
    static constexpr uint16_t kLastGeneration = 65535;

    PdfCrossRefEntry(uint32_t number, PdfEntryType type, int64_t position = kNoPosition, uint16_t generation = 0)
        : position(position), number(number), generation(generation), type(type)
    {
    }

    PdfCrossRefEntry(const PdfCrossRefEntry&) = delete;
    PdfCrossRefEntry& operator=(const PdfCrossRefEntry&) = delete;
    ~PdfCrossRefEntry();

    CPdfDocument* GetDocument() const;

    // Made on demand; null when memory is short.
    PdfObjectHolder* GetHolder();
    Owned<CPdfObjectProxy> NewProxy();

    // Proxies for the object of `old` go on working, and lead to this entry.
    void TakeHolderOf(PdfCrossRefEntry& old);

    bool HasLoaded() const { return loadState == PdfLoadState::Loaded || loadState == PdfLoadState::Mended; }
    void NoteLoaded() { loadState = HasLoaded() ? loadState : PdfLoadState::Loaded; }

    int64_t position; // in the source or the block file; for a compressed object the number of its object stream
    PdfCrossRefSection* section = nullptr;
    PdfObjectHolder* holder = nullptr;    // owned, unless it is borrowed from `redirect`
    PdfCrossRefEntry* redirect = nullptr; // during a save: the object's entry in the old numbering
    uint32_t number;
    uint16_t generation; // for a compressed object its index in the object stream
    PdfEntryType type;
    PdfObjectRole role = PdfObjectRole::Ordinary;
    PdfLoadState loadState = PdfLoadState::NeverLoaded;
    bool awaitsExpansion = false; // an object stream found by the repair, whose members are not in the table yet
};

// Entries with consecutive numbers; never empty.
struct PdfCrossRefRun
{
    uint32_t First() const { return entries[0]->number; }
    uint64_t End() const { return uint64_t{First()} + entries.Count(); }

    CPtrArray<PdfCrossRefEntry> entries;
};

class PdfCrossRefSection : public CMemObject
{
public:
    PdfCrossRefSection(CPdfDocument* document, bool writable) : document(document), writable(writable) {}
    PdfCrossRefSection(const PdfCrossRefSection&) = delete;
    PdfCrossRefSection& operator=(const PdfCrossRefSection&) = delete;
    ~PdfCrossRefSection();

    std::span<const PdfCrossRefRun> Runs() const { return m_runs; }
    uint32_t HighestNumber() const { return m_runs.empty() ? 0 : m_runs.back().entries.Last()->number; }

    // The index of the run that holds the number, or the complement of the index at which one would be inserted.
    int32_t FindRun(uint32_t number) const;

    // In this section only, and in the whole chain from here. The generation plays no part in any lookup.
    PdfCrossRefEntry* GetEntry(uint32_t number) const;
    PdfCrossRefEntry* FindEntry(uint32_t number) const;

    // Replaces an entry of the same number. Null stands for an entry that could not be made.
    ResultCode Insert(Owned<PdfCrossRefEntry> entry);

    // These two take the next free number, and answer null when there is none or memory is short.
    PdfCrossRefEntry* AddEntry(PdfObjectRole role);
    Owned<CPdfObjectProxy> AddObject(Owned<CPdfObject> object, PdfObjectRole role = PdfObjectRole::Ordinary);

    // For many entries in any order: append them all, and then normalise before the next lookup. Of those with the
    // same number the last wins.
    ResultCode Append(Owned<PdfCrossRefEntry> entry);
    ResultCode Normalize();

    // Whether the chain from here has an entry for each number from `from` up to but excluding `to`.
    bool IsRangeCovered(uint64_t from, uint64_t to) const;
    void UpdateMaxNumber();

    // These two work on the chain from here.
    void SetObjectRole(uint32_t number, PdfObjectRole role) const;
    void SetAllMarks(PdfHolderMark mark) const;

    template <typename Visit>
    void ForEachEntry(Visit visit) const
    {
        for (const PdfCrossRefRun& run : m_runs)
        {
            for (PdfCrossRefEntry* entry : run.entries)
                visit(*entry);
        }
    }

    // The entries of the chain from here that `wanted` accepts, newest section first.
    template <typename Wanted>
    ResultCode CollectEntries(CPtrArray<PdfCrossRefEntry>& entries, Wanted wanted) const
    {
        bool complete = true;
        for (const PdfCrossRefSection* section = this; section; section = section->older.get())
            section->ForEachEntry(
                [&](PdfCrossRefEntry& entry) { complete &= !wanted(entry) || entries.Append(&entry); });
        return PdfAllocated(complete);
    }

    Owned<PdfCrossRefSection> older;
    Owned<CPdfDictionary> trailer; // null when the file's could not be read
    CPdfDocument* const document;
    const bool writable;           // built in memory: positions are places in the block file
    uint32_t maxObjectNumber = 0;  // of this section and all older ones
    uint32_t xrefStreamNumber = 0; // 0 for a table
    int64_t xrefStreamOffset = -1; // where that stream was read, which its own entry may not say

private:
    ResultCode Place(PdfCrossRefEntry& entry);

    Vector<PdfCrossRefRun> m_runs; // the section owns their entries
};
