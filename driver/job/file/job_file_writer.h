// Gives a job file its structure: the header, the sections, the pages and the records within them.
#pragma once

#include "driver/devmode/layout.h"
#include "driver/job/file/job_format.h"
#include "driver/job/file/job_output.h"
#include "driver/spooler.h"
#include "foundation/checked.h"

struct JobDescription
{
    uint32_t jobId;
    uint32_t callerFlags;
    const wchar_t* applicationName;
    const wchar_t* documentName;
    const SpoolerJobInfo& spoolerInfo;
    ByteSpan publicDevmode;
    const DrvPrivateDevmode& privateDevmode;
};

class JobFileWriter
{
public:
    // True when the header, the DEVMODE and the job's strings are in a new file.
    bool CreateJobFile(const JobDescription& job);

    // True when the closed file is complete.
    bool FinishJobFile();

    JobOutput& Output() { return m_output; }
    const JobOutput& Output() const { return m_output; }

    void BeginRawDataSection();
    void EndRawDataSection() { EndSection(); }
    void WriteProfileSection(ByteSpan profile);
    void BeginObjectsSection();
    void EndObjectsSection() { EndSection(); }

    // The DEVMODE parts are those that differ from the job's: empty and null for none.
    void WritePageStart(ByteSpan publicDevmode, const DrvPrivateDevmode* privateDevmode, const PageValues& values);
    void WritePageEnd();

    template <typename... Fields>
    void WriteRecord(JobRecordType type, uint32_t param, const Fields&... fields)
    {
        ++m_recordsInPage;
        const uint32_t size = ClampToUInt32(static_cast<int64_t>(sizeof(JobRecordHeader) + SizeOfFields(fields...)));
        // The header's words go one by one, each as it was computed: copied whole from a structure just built, they
        // would be read back at once in a wider piece than was stored, which the processor cannot forward.
        static_assert(sizeof(JobRecordHeader) == sizeof(size) + sizeof(type) + sizeof(param));
        m_output.Put(size, type, param, fields...);
    }

    // For a record whose size is known only when its body has been put to Output().
    void BeginJobRecord(JobRecordType type, uint32_t param);
    void EndJobRecord() { PatchSize(m_recordStart); }

private:
    void WriteJobString(const wchar_t* text);
    void WriteSpoolerStrings(const SpoolerJobInfo& info);
    uint32_t BeginSection(JobRecordType type);
    void EndSection() { PatchSize(m_sectionStart); }
    void PatchSize(int64_t recordStart);

    JobOutput m_output;
    JobFileHeader m_header{};
    uint32_t m_recordsInPage = 0;
    int64_t m_recordStart = 0;
    int64_t m_sectionStart = 0;
    int64_t m_pageStart = 0;
};
