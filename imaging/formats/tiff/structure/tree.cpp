/*
 * Keeps directories in two views at once: tree links, where `previous` points back at the sibling
 * or parent whose link leads to a node, and the page array, which owns the nodes in pre-order.
 * Edits go through Redirect, which sets both directions of a link and flags its holder. Adopt uses
 * Connect alone, since its link already stands in the file.
 */
#include "imaging/formats/tiff/structure/tree.h"

namespace
{

TiffLink LinkTo(const TiffDirectory& node)
{
    return {node.previous, node.previous && node.previous->firstChild == &node};
}

// For an empty chain the holder is null, which means the header's link.
TiffLink EndOfChain(TiffDirectory* member)
{
    while (member && member->nextSibling)
        member = member->nextSibling;
    return {member};
}

// A leaf leads to the next sibling of its nearest ancestor that has one, or of itself.
TiffDirectory* TiffTree_Next(const TiffDirectory& node)
{
    if (node.firstChild)
        return node.firstChild;
    const TiffDirectory* ancestor = &node;
    while (ancestor && !ancestor->nextSibling)
        ancestor = TiffTree_Parent(*ancestor);
    return ancestor ? ancestor->nextSibling : nullptr;
}

} // namespace

void TiffLink::MarkChanged() const
{
    if (holder)
        holder->flags |= toChild ? TiffDirectoryFlags::SubIfdLinkChanged : TiffDirectoryFlags::NextLinkChanged;
}

const TiffDirectory* TiffTree_Parent(const TiffDirectory& node)
{
    TiffLink link = LinkTo(node);
    while (link.holder && !link.toChild)
        link = LinkTo(*link.holder);
    return link.holder;
}

bool TiffTree::Adopt(TiffLink link, Owned<TiffDirectory> directory)
{
    // The array grows first because only that can fail; the tree is then still untouched and
    // `directory` still owned.
    if (!m_pages.Append(directory.get()))
        return false;
    Connect(link, directory.release());
    return true;
}

bool TiffTree::Append(Owned<TiffDirectory> directory)
{
    // Found before Adopt, after which the new directory would itself be the end.
    const TiffLink end = EndOfChain(m_first);
    if (!Adopt(end, std::move(directory)))
        return false;
    end.MarkChanged();
    return true;
}

void TiffTree::DeleteRun(PageRun run)
{
    for (TiffDirectory* page : m_pages.Span().subspan(run.first, run.count))
    {
        Unlink(*page);
        delete page;
    }
    m_pages.RemoveAt(run.first, run.count);
}

void TiffTree::MoveRun(PageRun run, uint32_t destination)
{
    const bool toEnd = destination >= Count();
    // The last page may be a child: moving A to the end of A, B(C) gives B(C, A).
    TiffDirectory* anchor = toEnd ? m_pages.Last() : m_pages[destination];
    for (TiffDirectory* page : m_pages.Span().subspan(run.first, run.count))
    {
        Unlink(*page);
        if (toEnd)
            Redirect(EndOfChain(std::exchange(anchor, page)), page);
        else
            InsertBefore(*anchor, *page);
    }
    Renumber();
}

void TiffTree::Free()
{
    for (TiffDirectory* page : m_pages)
        delete page;
    m_pages.Free();
    m_first = nullptr;
}

void TiffTree::Connect(TiffLink link, TiffDirectory* target)
{
    (!link.holder ? m_first : link.toChild ? link.holder->firstChild : link.holder->nextSibling) = target;
    if (target)
        target->previous = link.holder;
}

void TiffTree::Redirect(TiffLink link, TiffDirectory* target)
{
    Connect(link, target);
    link.MarkChanged();
}

// The children move up into the gap: A, P(C1, C2), D becomes A, C1, C2, D.
void TiffTree::Unlink(TiffDirectory& node)
{
    TiffLink gap = LinkTo(node);
    if (TiffDirectory* child = node.firstChild)
    {
        Redirect({&node, true}, nullptr);
        Redirect(gap, child);
        gap = EndOfChain(child);
    }
    Redirect(gap, node.nextSibling);
    Redirect({&node}, nullptr);
}

void TiffTree::InsertBefore(TiffDirectory& node, TiffDirectory& directory)
{
    Redirect(LinkTo(node), &directory);
    Redirect({&directory}, &node);
}

void TiffTree::Renumber()
{
    // The walk follows links only, so the slots can be overwritten meanwhile.
    TiffDirectory* next = m_first;
    for (TiffDirectory*& page : m_pages)
    {
        page = next;
        next = TiffTree_Next(*page);
    }
}
