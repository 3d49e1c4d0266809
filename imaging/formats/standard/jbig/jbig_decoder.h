// Decodes one bi-level image entity (ITU-T T.82) with jbig-kit.
#pragma once

#include "codecs/library_heap.h"
#include "imaging/formats/standard/page_pieces.h"

struct jbg_dec_state;

class JbigDecoder
{
public:
    // Reads from the stream's position to the end of the image, with a progress unit for each byte.
    ResultCode Decode(CStream& stream, RowProgress& progress);

    // After Decode, into a Mono page or, for several planes, a Gray one. A progress unit for each row.
    ResultCode CopyTo(PageInfo& info, RowProgress& progress) const;

private:
    ResultCode Feed(CStream& stream, RowProgress& progress);

    LibraryHeap m_heap; // owns all that the state holds, which spares jbg_dec_free a half-built state
    jbg_dec_state* m_state = nullptr;
};
