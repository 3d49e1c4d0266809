// The directories of a file: chains of siblings, with SubIFDs as children. Pages are numbered in pre-order. Edits only
// flag the links that they change; TiffFile_RewriteLinks brings the file up to date.
#pragma once

#include "imaging/formats/page_run.h"
#include "imaging/formats/tiff/structure/directory.h"

// The place in the tree that a link leads to.
struct TiffLink
{
    TiffDirectory* holder = nullptr; // null for the header's link
    bool toChild = false;

    void MarkChanged() const;
};

class TiffTree
{
public:
    TiffTree() = default;
    TiffTree(const TiffTree&) = delete;
    TiffTree& operator=(const TiffTree&) = delete;
    ~TiffTree() { Free(); }

    uint32_t Count() const { return m_pages.Count(); }
    TiffDirectory& At(uint32_t index) const { return *m_pages[index]; }
    const TiffDirectory* First() const { return m_first; }

    // Takes a directory that was found through `link` and is the next page. False when memory is out.
    [[nodiscard]] bool Adopt(TiffLink link, Owned<TiffDirectory> directory);

    // Takes a new directory as the last of the top level.
    [[nodiscard]] bool Append(Owned<TiffDirectory> directory);

    // The children of a page that is deleted or moved take its place. The destination lies outside the run.
    void DeleteRun(PageRun run);
    void MoveRun(PageRun run, uint32_t destination);

    void Free();

private:
    void Connect(TiffLink link, TiffDirectory* target);
    void Redirect(TiffLink link, TiffDirectory* target);
    void Unlink(TiffDirectory& node);
    void InsertBefore(TiffDirectory& node, TiffDirectory& directory);
    void Renumber();

    TiffDirectory* m_first = nullptr;
    CPtrArray<TiffDirectory> m_pages; // owned
};

// Null at the top level.
const TiffDirectory* TiffTree_Parent(const TiffDirectory& node);
