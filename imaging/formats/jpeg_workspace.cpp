#include "imaging/formats/jpeg_workspace.h"

#include "imaging/registry/img_lib.h"

JpegWorkspace JpegWorkspaceFor(const PageInfo& page)
{
    // Pages that the registry reads take the library's storage settings.
    const StorageSettings& storage = ImgLib().storage;
    JpegWorkspace workspace{.windowBytes = storage.windowBytes};
    if (page.frame)
        workspace.memoryBytes = DecoderMemoryLeft(storage, *page.frame);
    if (!storage.tempFolder.IsEmpty())
        workspace.tempFolder = storage.tempFolder.Text();
    return workspace;
}
