// What is compiled once for each copy of libjpeg, behind that copy's header: the classes of library.h and the
// library's memory hooks. The 12-bit header gives every external name a prefix.
#pragma once

#include "codecs/jpeg/libjpeg/library.h"
#include "foundation/checked.h"

#include <span>

namespace jpeg
{
namespace
{

// 0 in the 8-bit copy and 4 in the 12-bit one. Rows are widened and narrowed by this shift: 255 is
// encoded as 4080, and a decoded 4095 becomes 255.
constexpr int kExtraSampleBits = BITS_IN_JSAMPLE - 8;

// GetHeader and Start cast between the two enumerations, so their numbers must agree. Grey to Ycck
// are consecutive, hence the check of both ends.
static_assert(ToUnderlying(ColourSpace::Grey) == JCS_GRAYSCALE && ToUnderlying(ColourSpace::Ycck) == JCS_YCCK &&
              ToUnderlying(ColourSpace::Bgr) == JCS_EXT_BGR);

// The library is compiled with unwind tables, so this may throw through it.
[[noreturn]] void ErrorExit(j_common_ptr info)
{
    switch (info->err->msg_code)
    {
    // The library requires that this function never returns. The parameter carries the frame's
    // precision, by which the codec picks the other copy; the base part keeps its default code,
    // kCodecCorruptFile.
    case JERR_BAD_PRECISION:
        throw WrongPrecision{{}, static_cast<uint32_t>(info->err->msg_parm.i[0])};
    case JERR_OUT_OF_MEMORY:
        throw JpegError{kCodecOutOfMemory};
    default:
        throw JpegError{info->is_decompressor ? kCodecCorruptFile : kCodecInvalidArgument};
    }
}

void ResetErrorMgr(j_common_ptr info)
{
    info->err->num_warnings = 0;
    info->err->msg_code = 0;
}

// Messages are never formatted, so there is no table of them.
struct ErrorManager : jpeg_error_mgr
{
    // Takes the place of jpeg_std_error. The library calls these hooks without testing them, so
    // each one has to be set, even those that do nothing.
    ErrorManager() : jpeg_error_mgr{}
    {
        error_exit = ErrorExit;
        emit_message = NoteMessage;
        output_message = [](j_common_ptr) {};
        format_message = [](j_common_ptr, char*) {};
        reset_error_mgr = ResetErrorMgr;
    }

    static void NoteMessage(j_common_ptr info, int level)
    {
        // Negative levels are warnings, the others traces. There is no filter by trace level, so
        // the frame trace always gets here; its first parameter is the marker, such as 0xC1 for
        // SOF1.
        auto& manager = static_cast<ErrorManager&>(*info->err);
        if (level < 0)
            ++manager.num_warnings;
        if (manager.msg_code == JTRC_SOF)
            manager.frameMarker = manager.msg_parm.i[0];
    }

    int frameMarker = 0; // only a trace message tells SOF0 from SOF1

    // The library hands its memory hooks nothing but the object, whose error manager is this one. Null for a
    // compressor, which never needs the buffers of a whole picture.
    Workspace* workspace = nullptr;
};

// This is the way from the library's memory hooks back to our accounting. Callers must expect null
// while a compressor is at work.
Workspace* WorkspaceOf(j_common_ptr info)
{
    return static_cast<ErrorManager*>(info->err)->workspace;
}

// A library object with its error manager, which must be there before the object is created.
template <typename Info>
struct LibraryObject : Info
{
    explicit LibraryObject(void* client, Workspace* workspace = nullptr) : Info{}
    {
        // Creating the library object clears the structure except for these two fields, and
        // already allocates through the hooks, which look up the workspace by way of `err`.
        this->err = &errors;
        this->client_data = client;
        errors.workspace = workspace;
    }

    // A copy would point to the error manager of the first object and free the same pools a second
    // time.
    LibraryObject(const LibraryObject&) = delete;
    LibraryObject& operator=(const LibraryObject&) = delete;
    // Also cleans up when creation throws halfway, as this member is complete by then. The
    // structure starts zeroed, and jpeg_destroy does nothing while there is no memory manager.
    ~LibraryObject() { jpeg_destroy(Common()); }

    j_common_ptr Common() { return reinterpret_cast<j_common_ptr>(static_cast<Info*>(this)); }

    // Lives until the image is finished.
    JSAMPROW AllocateRow(JDIMENSION samples) { return *this->mem->alloc_sarray(Common(), JPOOL_IMAGE, samples, 1); }

    ErrorManager errors;
};

class LibraryDecompressor final : public Decompressor
{
public:
    LibraryDecompressor(Source& source, Workspace& workspace) : m_info(&source, &workspace)
    {
        jpeg_create_decompress(&m_info);
        // Must follow the creation, which sets the limit to the 0 of jpeg_mem_init; the source
        // pointer would likewise be cleared by it.
        m_info.mem->max_memory_to_use = static_cast<long>(workspace.MemoryLimit());
        SetupSource();
    }

    // With the count at 0, the library asks FillInputBuffer for data at its next read instead of
    // using these bytes twice.
    ByteSpan TakeUnreadInput() override { return {m_input.next_input_byte, std::exchange(m_input.bytes_in_buffer, 0)}; }

    void ReadHeader(bool requireImage) override
    {
        // Tables-only datastreams are reported only without `requireImage`; otherwise the library
        // raises an error. Their tables stay in the object for the image that follows.
        while (jpeg_read_header(&m_info, requireImage) == JPEG_HEADER_TABLES_ONLY)
            continue;
        m_wholePictureBytes = WholePictureBytes();
    }

    Header GetHeader() const override
    {
        return {m_info.image_width,
                m_info.image_height,
                static_cast<uint32_t>(m_info.data_precision),
                static_cast<ColourSpace>(m_info.jpeg_color_space),
                Process(),
                static_cast<DensityUnit>(m_info.density_unit),
                m_info.X_density,
                m_info.Y_density,
                m_wholePictureBytes};
    }

    void Start(ColourSpace output, bool smoothChroma) override
    {
        // Reading the header sets defaults for both fields, and jpeg_start_decompress acts on
        // them, so they are set in between. The output size used below is known only after the
        // start.
        m_info.out_color_space = static_cast<J_COLOR_SPACE>(output);
        m_info.do_fancy_upsampling = smoothChroma;
        jpeg_start_decompress(&m_info);
        m_rowSamples = m_info.output_width * m_info.output_components;
        m_sampleRow = m_info.AllocateRow(m_rowSamples);
    }

    ColourSpace OutputColourSpace() const override { return static_cast<ColourSpace>(m_info.out_color_space); }

    MutableByteSpan ReadRow(uint8_t* target) override
    {
        // Wider samples are narrowed into the target afterwards.
        JSAMPROW samples = m_sampleRow;
        if (kExtraSampleBits == 0 && target)
            samples = reinterpret_cast<JSAMPROW>(target);
        // Reading past the last row yields 0 rows, which counts as corrupt data.
        if (jpeg_read_scanlines(&m_info, &samples, 1) != 1)
            throw JpegError{};
        const MutableByteSpan row{target ? target : reinterpret_cast<uint8_t*>(m_sampleRow), m_rowSamples};
        if constexpr (kExtraSampleBits != 0)
        {
            // Going upwards is what makes this work without a target, when the bytes overwrite the
            // samples: byte i never lies behind the start of sample i, so no unread sample is
            // lost.
            for (size_t i = 0; i < row.size(); ++i)
                row[i] = static_cast<uint8_t>(m_sampleRow[i] >> kExtraSampleBits);
        }
        return row;
    }

    void Resynchronise() override { jpeg_resync_entropy_decoder(&m_info); }
    void Finish() override { jpeg_finish_decompress(&m_info); }

private:
    void SetupSource()
    {
        m_input.init_source = [](j_decompress_ptr) {};
        m_input.fill_input_buffer = FillInputBuffer;
        m_input.skip_input_data = SkipInputData;
        m_input.resync_to_restart = jpeg_resync_to_restart;
        m_input.term_source = [](j_decompress_ptr) {};
        m_info.src = &m_input;
    }

    // Always answers TRUE, so the library never suspends, and the callers here need not handle
    // that case.
    static boolean FillInputBuffer(j_decompress_ptr info)
    {
        const ByteSpan bytes = static_cast<Source*>(info->client_data)->Next();
        info->src->next_input_byte = bytes.data();
        info->src->bytes_in_buffer = bytes.size();
        return TRUE;
    }

    static void SkipInputData(j_decompress_ptr info, long count)
    {
        // Negative counts skip nothing. To skip 10 with 4 in the buffer, the 4 are dropped, the
        // buffer is refilled and 6 more are passed over.
        size_t left = static_cast<size_t>(std::max(count, 0L));
        while (left > info->src->bytes_in_buffer)
        {
            left -= info->src->bytes_in_buffer;
            FillInputBuffer(info);
        }
        info->src->next_input_byte += left;
        info->src->bytes_in_buffer -= left;
    }

    // As the library's coefficient controller asks for them: a block of coefficients for every block of each
    // component, in whole sampling units.
    uint64_t WholePictureBytes()
    {
        if (!jpeg_has_multiple_scans(&m_info))
            return 0;
        uint64_t bytes = 0;
        // For 100 x 50 pixels with colours halved both ways, the first component has 13 x 7
        // blocks, rounded up to 14 x 8, and the others 7 x 4 each: 168 blocks of 128 bytes, or
        // 21504.
        for (const jpeg_component_info& component : std::span(m_info.comp_info, m_info.num_components))
        {
            const uint64_t columns = RoundUp<uint64_t>(component.width_in_blocks, component.h_samp_factor);
            const uint64_t rows = RoundUp<uint64_t>(component.height_in_blocks, component.v_samp_factor);
            bytes += columns * rows * sizeof(JBLOCK);
        }
        return bytes;
    }

    JpegProcess Process() const
    {
        // Tested first, because an arithmetic-coded frame may be progressive as well.
        if (m_info.arith_code)
            return m_info.progressive_mode ? JpegProcess::ProgressiveArithmetic : JpegProcess::ExtendedArithmetic;
        if (m_info.progressive_mode)
            return JpegProcess::Progressive;
        constexpr int kBaselineFrameMarker = 0xC0;
        return m_info.errors.frameMarker == kBaselineFrameMarker ? JpegProcess::Baseline : JpegProcess::Extended;
    }

    LibraryObject<jpeg_decompress_struct> m_info;
    jpeg_source_mgr m_input{};
    JSAMPROW m_sampleRow = nullptr;
    JDIMENSION m_rowSamples = 0;
    uint64_t m_wholePictureBytes = 0;
};

class LibraryCompressor final : public Compressor
{
public:
    // The client data is the compressor itself, through which the static destination hooks find
    // the buffer and the owner.
    explicit LibraryCompressor(CJpegCodec& owner) : m_owner(owner), m_info(this)
    {
        jpeg_create_compress(&m_info);
        SetupDestination();
    }

    void Configure(bool colour, uint32_t width, uint32_t height, uint8_t quality) override
    {
        m_info.image_width = width;
        m_info.image_height = height;
        m_info.input_components = colour ? 3 : 1;
        m_info.in_color_space = colour ? JCS_RGB : JCS_GRAYSCALE;
        // The defaults depend on the input colour space, so that is set first. They include a
        // quality, which the next call replaces; TRUE there limits the quantisers to the 8 bits of
        // baseline.
        jpeg_set_defaults(&m_info);
        jpeg_set_quality(&m_info, quality, TRUE);
    }

    void SetDotsPerInch(uint16_t x, uint16_t y) override
    {
        // Has to come after Configure, since jpeg_set_defaults resets the density.
        m_info.density_unit = ToUnderlying(DensityUnit::Inch);
        m_info.X_density = x;
        m_info.Y_density = y;
    }

    void WriteTables() override { jpeg_write_tables(&m_info); }

    void WriteImage(bool withTables) override
    {
        // Without `withTables`, only tables that this object has not yet written go out; that is
        // why WriteTables and the image must share one compressor.
        jpeg_start_compress(&m_info, withTables);
        const JDIMENSION count = m_info.image_width * m_info.input_components;
        JSAMPROW samples = m_info.AllocateRow(count);
        // GetPixels sees the front of the sample row as plain bytes, one for each sample, whatever
        // the size of a sample.
        const MutableByteSpan bytes{reinterpret_cast<uint8_t*>(samples), count};
        while (m_info.next_scanline < m_info.image_height)
        {
            m_owner.GetPixels(bytes);
            if constexpr (kExtraSampleBits != 0)
            {
                // From the end, since the samples take the place of the bytes.
                for (size_t i = count; i-- > 0;)
                    samples[i] = static_cast<JSAMPLE>(bytes[i] << kExtraSampleBits);
            }
            jpeg_write_scanlines(&m_info, &samples, 1);
        }
        jpeg_finish_compress(&m_info);
    }

private:
    static constexpr size_t kBufferSize = 4096;

    static LibraryCompressor& From(j_compress_ptr info) { return *static_cast<LibraryCompressor*>(info->client_data); }

    void SetupDestination()
    {
        m_output.init_destination = InitDestination;
        m_output.empty_output_buffer = EmptyOutputBuffer;
        m_output.term_destination = TermDestination;
        m_info.dest = &m_output;
    }

    static void InitDestination(j_compress_ptr info)
    {
        info->dest->next_output_byte = From(info).m_buffer.data();
        info->dest->free_in_buffer = kBufferSize;
    }

    static boolean EmptyOutputBuffer(j_compress_ptr info)
    {
        // The whole buffer is passed on, whatever the free count says at this moment.
        From(info).m_owner.Write(From(info).m_buffer);
        InitDestination(info);
        return TRUE;
    }

    static void TermDestination(j_compress_ptr info)
    {
        // With 96 bytes free, 4000 are written. The piece is empty when the last byte had just
        // filled the buffer. Tables written alone end here too, so they arrive separately from the
        // image.
        From(info).m_owner.Write({From(info).m_buffer.data(), kBufferSize - info->dest->free_in_buffer});
    }

    CJpegCodec& m_owner;
    LibraryObject<jpeg_compress_struct> m_info;
    jpeg_destination_mgr m_output{};
    std::array<uint8_t, kBufferSize> m_buffer;
};

constexpr Library kThisCopy = {
    [](Source& source, Workspace& workspace) -> Owned<Decompressor> {
        return MakeOwned<LibraryDecompressor>(source, workspace);
    },
    [](CJpegCodec& owner) -> Owned<Compressor> { return MakeOwned<LibraryCompressor>(owner); },
};

} // namespace
} // namespace jpeg

namespace
{

void* Allocate(j_common_ptr info, size_t size)
{
    void* block = MemAlloc(size);
    // Only blocks that were really obtained are counted. The library turns a null into
    // JERR_OUT_OF_MEMORY, which ErrorExit throws as kCodecOutOfMemory.
    if (jpeg::Workspace* workspace = jpeg::WorkspaceOf(info); workspace && block)
        workspace->NoteAllocated(size);
    return block;
}

void Free(j_common_ptr info, void* block, size_t size)
{
    MemFree(block);
    // The library passes the size it asked for, so this balances NoteAllocated.
    if (jpeg::Workspace* workspace = jpeg::WorkspaceOf(info))
        workspace->NoteFreed(size);
}

void ReadStore(j_common_ptr info, backing_store_ptr store, void* buffer, long offset, long count)
{
    // No test for null is needed here or in the next two hooks: jpeg_open_backing_store installs
    // them only when there is a workspace.
    jpeg::WorkspaceOf(info)->Transfer(store, buffer, offset, static_cast<size_t>(count), false);
}

void WriteStore(j_common_ptr info, backing_store_ptr store, void* buffer, long offset, long count)
{
    jpeg::WorkspaceOf(info)->Transfer(store, buffer, offset, static_cast<size_t>(count), true);
}

void CloseStore(j_common_ptr info, backing_store_ptr store)
{
    jpeg::WorkspaceOf(info)->CloseStore(store);
}

} // namespace

// The library aligns what it gets by itself.
void* jpeg_get_small(j_common_ptr info, size_t size)
{
    return Allocate(info, size);
}

void jpeg_free_small(j_common_ptr info, void* block, size_t size)
{
    Free(info, block, size);
}

void* jpeg_get_large(j_common_ptr info, size_t size)
{
    return Allocate(info, size);
}

void jpeg_free_large(j_common_ptr info, void* block, size_t size)
{
    Free(info, block, size);
}

// The whole-picture buffers are asked for at once, as `wanted`; what they cannot have in memory goes to the stores.
size_t jpeg_mem_available(j_common_ptr info, size_t, size_t wanted, size_t held)
{
    const jpeg::Workspace* workspace = jpeg::WorkspaceOf(info);
    // A compressor is granted all that it wants, so that it is never sent to a backing store.
    return workspace ? workspace->MemoryFor(static_cast<size_t>(info->mem->max_memory_to_use), wanted, held) : wanted;
}

void jpeg_open_backing_store(j_common_ptr info, backing_store_ptr store, long)
{
    jpeg::Workspace* workspace = jpeg::WorkspaceOf(info);
    if (!workspace)
        throw JpegError{kCodecOutOfMemory};
    workspace->OpenStore(store);
    store->read_backing_store = ReadStore;
    store->write_backing_store = WriteStore;
    store->close_backing_store = CloseStore;
}

// The limit is the workspace's, set when a decompressor is made.
long jpeg_mem_init(j_common_ptr)
{
    // Only a placeholder for decompressors, whose constructor overwrites max_memory_to_use right
    // after creation.
    return 0;
}

void jpeg_mem_term(j_common_ptr) {}
