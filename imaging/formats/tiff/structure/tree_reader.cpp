/*
 * Builds the tree with an explicit stack of links still to follow. Each directory that loads is
 * adopted at once and pushes its own next and child links, so a reference to it can serve as link
 * holder. Damage behind a link ends that branch with a warning, while other failures end the whole
 * read.
 */
#include "imaging/formats/tiff/structure/tree_reader.h"

#include "foundation/memory/containers.h"

#include <set>

namespace
{

class TreeReader
{
public:
    TreeReader(const TiffStorage& file, TiffTree& tree) : m_file(file), m_tree(tree), m_entryBudget(file.Size()) {}

    ResultCode Read()
    {
        Remember({}, m_file.header.firstIfd);
        while (!m_pending.empty())
        {
            const auto [link, offset] = m_pending.back();
            m_pending.pop_back();
            const ResultCode result = Follow(link, offset);
            // An unreachable first directory has no holder, so it leaves an empty tree and no
            // warning. Of several warnings the last one stays.
            if (result != kTiffPositionOutOfFile)
                RETURN_IF_FAILED(result);
            else if (link.holder)
                m_warning = link.toChild ? kTiffSubDirectoryDamaged : kTiffDirectoryDamaged;
        }
        return m_warning;
    }

private:
    void Remember(TiffLink link, uint32_t offset)
    {
        if (offset != 0)
            m_pending.emplace_back(link, offset);
    }

    ResultCode Follow(TiffLink link, uint32_t offset)
    {
        // This also ends loops: in A, B, A the second A is not loaded, and B's next link is
        // flagged.
        if (m_visited.contains(offset))
        {
            // Left in the file, the link could bring a page back after an edit has moved or deleted it.
            link.MarkChanged();
            return kOk;
        }
        Owned<TiffDirectory> owned = MakeOwned<TiffDirectory>(m_file);
        if (!owned)
            return kTiffOutOfMemory;
        TiffDirectory& directory = *owned;
        uint32_t nextIfd = 0;
        RETURN_IF_FAILED(TiffDirectory_ReadHeader(directory, offset, nextIfd));
        // Checked before the entries are loaded, so a refused count costs no memory for them.
        RETURN_IF_FAILED(SpendEntries(directory.storedEntryCount));
        RETURN_IF_FAILED(TiffDirectory_LoadEntries(directory));
        RETURN_IF_FAILED(TiffOutOfMemoryUnless(m_tree.Adopt(link, std::move(owned))));
        m_visited.insert(offset);

        // An offset of 0 passes this test and is then dropped by Remember as the end of the chain.
        if (nextIfd < m_file.Size())
            Remember({&directory}, nextIfd);
        else
            m_warning = kTiffLinkOutOfFile;
        // Pushed after the next link and so popped before it: children come ahead of siblings, as
        // Adopt requires.
        Remember({&directory, true}, directory.Scalar(TiffTag::SubIfds).value_or(0));
        return kOk;
    }

    // Only directories that overlap can hold more entries than the file has room for.
    ResultCode SpendEntries(uint32_t count)
    {
        // At 12 bytes an entry, a file of 1200 bytes allows 100 entries over all its directories
        // together.
        const auto bytes = static_cast<uint32_t>(count * sizeof(TiffTagEntry));
        if (bytes > m_entryBudget)
            return kTiffPositionOutOfFile;
        m_entryBudget -= bytes;
        return kOk;
    }

    const TiffStorage& m_file;
    TiffTree& m_tree;
    uint32_t m_entryBudget;
    Vector<std::pair<TiffLink, uint32_t>> m_pending; // a stack, which gives pre-order
    std::set<uint32_t, std::less<>, MemAllocator<uint32_t>> m_visited;
    ResultCode m_warning = kOk;
};

} // namespace

ResultCode TiffDirectory_ReadTree(const TiffStorage& file, TiffTree& tree)
{
    return CatchOutOfMemory(kTiffOutOfMemory, [&] { return TreeReader(file, tree).Read(); });
}
