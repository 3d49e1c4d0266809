/*
 * Serves the reading side of the coder handle. TiffFile_Open loads the directory tree, and later
 * calls pick a page from it by index; until a tree is loaded, every index is refused. Each public
 * call stores its stream in m_file first, because the directories read through that shared
 * storage. A page's pixels come from the decoder, and what is left to do to them is returned as a
 * list of steps.
 */
#include "imaging/formats/tiff/tiff_file.h"

#include "imaging/formats/tiff/page/page_description.h"
#include "imaging/formats/tiff/page/page_reader.h"
#include "imaging/formats/tiff/structure/tree_reader.h"
#include "imaging/formats/tiff/tiff_keys.h"

namespace
{

// Only the first `count` codes are meant; an entry with a count of 0 needs no step.
struct OrientationSteps
{
    uint32_t count;
    PageOpCode codes[2];
};

// By the value of the Orientation tag.
constexpr OrientationSteps kOrientations[] = {
    {},
    {},
    {1, {PageOpCode::Mirror}},
    {1, {PageOpCode::Rotate180}},
    {1, {PageOpCode::FlipRows}},
    {2, {PageOpCode::FlipRows, PageOpCode::Rotate270}},
    {1, {PageOpCode::Rotate270}},
    {2, {PageOpCode::FlipRows, PageOpCode::Rotate90}},
    {1, {PageOpCode::Rotate90}},
};

// What remains of those where the reader stored the rows bottom up.
constexpr OrientationSteps kOrientationsAfterFlip[] = {
    {}, {}, {}, {1, {PageOpCode::Mirror}}, {}, {1, {PageOpCode::Rotate270}}, {}, {1, {PageOpCode::Rotate90}}, {},
};

// False means that the list could not grow. The order counts: a flip has to come before the
// rotation that follows it.
bool AppendPendingSteps(const TiffDirectory& directory, PageOpList& ops)
{
    if (directory.Has(TiffDirectoryFlags::SwapRedAndBlue) && !ops.Append({PageOpCode::SwapBlueRed}))
        return false;
    if (directory.Has(TiffDirectoryFlags::Invert) && !ops.Append({PageOpCode::Invert}))
        return false;
    // Both tables have nine entries, 0 to 8, so one test covers them. A larger value adds no step
    // and is no error.
    if (directory.info.orientation >= std::size(kOrientations))
        return true;
    const bool flipped = directory.Has(TiffDirectoryFlags::RowsFlipped);
    // Orientation 3 is a half turn, which equals FlipRows and then Mirror. With the rows already
    // flipped, only Mirror remains.
    const OrientationSteps& steps = (flipped ? kOrientationsAfterFlip : kOrientations)[directory.info.orientation];
    return std::all_of(steps.codes, steps.codes + steps.count, [&](PageOpCode code) { return ops.Append({code}); });
}

} // namespace

ResultCode TiffFile::TiffFile_Open(CStream& stream, uint32_t& pageCount)
{
    m_file.stream = &stream;
    const ResultCode result = TiffFile_LoadDirectories();
    // After a failure this is 0, since the tree is then empty.
    pageCount = m_tree.Count();
    return result;
}

ResultCode TiffFile::Tiff_GetPageInfo(uint32_t index, CStream& stream, PageInfo& page)
{
    m_file.stream = &stream;
    return TiffFile_PageInfo(index, page);
}

ResultCode TiffFile::Dng_GetPageInfo(uint32_t index, CStream& stream, PageInfo& page)
{
    const ResultCode result = Tiff_GetPageInfo(index, stream, page);
    // Has to follow the shared call, which sets the TIFF id.
    return PropList_Set(page.properties, kPropFormat, kFormatIdDng) ? result : kTiffOutOfMemory;
}

ResultCode TiffFile::Tiff_ReadPage(uint32_t index, CStream& stream, PageInfo& page, PageOpList& ops,
                                   ProgressRecord& progress)
{
    m_file.stream = &stream;
    const ResultCode result = TiffFile_ReadPage(index, page, ops, progress);
    // When steps remain in `ops`, the progress is left open.
    if (Failed(result) || ops.IsEmpty())
        Progress_End(progress);
    return result;
}

ResultCode TiffFile::TiffFile_LoadDirectories()
{
    // An empty tree counts as not loaded, so the next call tries again.
    if (m_tree.Count() != 0)
        return kOk;
    RETURN_IF_FAILED(TiffFile_ReadHeader(m_file));
    const ResultCode result = TiffDirectory_ReadTree(m_file, m_tree);
    // A failed walk may have adopted some pages. Left in place, they would pass for a loaded tree
    // on the next call. A warning keeps the tree.
    if (Failed(result))
        m_tree.Free();
    return result;
}

ResultCode TiffFile::TiffFile_PageInfo(uint32_t index, PageInfo& page)
{
    if (index >= m_tree.Count())
        return kTiffInvalidPageNumber;
    RETURN_IF_FAILED(TiffOutOfMemoryUnless(PropList_Set(page.properties, kPropFormat, kFormatIdTiff)));
    page.decodeState = static_cast<int32_t>(index);
    return TiffDirectory_Describe(m_tree.At(index), page);
}

ResultCode TiffFile::TiffFile_ReadPage(uint32_t index, PageInfo& page, PageOpList& ops, ProgressRecord& progress)
{
    if (index >= m_tree.Count())
        return kTiffInvalidPageNumber;
    TiffDirectory& directory = m_tree.At(index);
    const ResultCode result = TiffDirectory_Decode(directory, page, progress);
    RETURN_IF_FAILED(result);
    // Returns `result` rather than kOk, so that a warning from the decoder reaches the caller.
    return AppendPendingSteps(directory, ops) ? result : kTiffOutOfMemory;
}
