#include "driver/job/file/job_file_writer.h"

namespace
{

constexpr uint32_t kPageDevmodeParam = 1;

void DescribeSystem(JobFileHeader& header)
{
    auto* version = reinterpret_cast<OSVERSIONINFOW*>(&header.osVersion);
    header.osVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    if (GetVersionExW(version))
    {
        header.flags |= JobFileFlags::ExtendedOsVersion;
        return;
    }
    header.osVersion.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    GetVersionExW(version);
}

JobFileHeader MakeHeader(const JobDescription& job)
{
    JobFileHeader header{};
    header.magic = kJobFileMagic;
    header.version = kJobFileVersion;
    header.jobId = job.jobId;
    header.flags = JobFileFlags::HasDevmode | JobFileFlags{job.callerFlags << kCallerFlagsShift};
    DescribeSystem(header);

    if (job.spoolerInfo.level2)
    {
        header.flags |= JobFileFlags::JobInfoLevel2;
        header.submitted = job.spoolerInfo.level2->Submitted;
    }
    else if (job.spoolerInfo.level1)
    {
        header.flags |= JobFileFlags::JobInfoLevel1;
        header.submitted = job.spoolerInfo.level1->Submitted;
    }
    else
    {
        GetSystemTime(&header.submitted);
    }
    return header;
}

} // namespace

bool JobFileWriter::CreateJobFile(const JobDescription& job)
{
    m_header = MakeHeader(job);
    if (!m_output.Create())
        return false;

    m_output.Put(m_header);
    m_output.Put(static_cast<uint32_t>(job.publicDevmode.size()), job.publicDevmode);
    m_output.Put(uint32_t{sizeof(DrvPrivateDevmode)}, job.privateDevmode);
    WriteJobString(job.applicationName);
    WriteJobString(job.documentName);
    WriteSpoolerStrings(job.spoolerInfo);
    return m_output.Flush();
}

bool JobFileWriter::FinishJobFile()
{
    WriteRecord(JobRecordType::JobEnd, 0);
    m_output.Patch(0, BytesOf(m_header));
    return m_output.Close();
}

void JobFileWriter::BeginRawDataSection()
{
    m_header.rawDataOffset = BeginSection(JobRecordType::RawData);
}

void JobFileWriter::WriteProfileSection(ByteSpan profile)
{
    m_header.profileOffset = static_cast<uint32_t>(m_output.Position());
    m_output.Put(JobRecordHeader{static_cast<uint32_t>(profile.size()), JobRecordType::Profile, 0}, profile);
}

void JobFileWriter::BeginObjectsSection()
{
    m_header.objectsOffset = BeginSection(JobRecordType::Objects);
}

void JobFileWriter::WritePageStart(ByteSpan publicDevmode, const DrvPrivateDevmode* privateDevmode,
                                   const PageValues& values)
{
    m_pageStart = m_output.Position();
    if (m_header.pageCount++ == 0)
        m_header.firstPageOffset = ClampToUInt32(m_pageStart);
    m_recordsInPage = 0;

    m_output.Put(JobRecordHeader{0, JobRecordType::Page, 0}, values);
    if (!publicDevmode.empty())
        WriteRecord(JobRecordType::PageDevmode, kPageDevmodeParam, publicDevmode);
    if (privateDevmode)
        WriteRecord(JobRecordType::PagePrivateDevmode, 0, *privateDevmode);
}

void JobFileWriter::WritePageEnd()
{
    WriteRecord(JobRecordType::PageEnd, 0);
    const JobRecordHeader page{ClampToUInt32(m_output.Position() - m_pageStart), JobRecordType::Page, m_recordsInPage};
    m_output.Patch(m_pageStart, BytesOf(page));
}

void JobFileWriter::BeginJobRecord(JobRecordType type, uint32_t param)
{
    m_recordStart = m_output.Position();
    WriteRecord(type, param);
}

void JobFileWriter::WriteJobString(const wchar_t* text)
{
    const std::span characters(TextView(text).data(), TextView(text).size());
    m_output.Put(static_cast<uint32_t>(characters.size()), characters);
}

void JobFileWriter::WriteSpoolerStrings(const SpoolerJobInfo& info)
{
    if (const JOB_INFO_2W* job = info.level2.get())
    {
        for (const wchar_t* text :
             {job->pPrinterName, job->pMachineName, job->pUserName, job->pDocument, job->pDriverName, job->pParameters})
            WriteJobString(text);
    }
    else if (const JOB_INFO_1W* brief = info.level1.get())
    {
        for (const wchar_t* text : {brief->pPrinterName, brief->pMachineName, brief->pUserName, brief->pDocument})
            WriteJobString(text);
    }
}

// Answers the offset as the header stores it.
uint32_t JobFileWriter::BeginSection(JobRecordType type)
{
    m_sectionStart = m_output.Position();
    m_output.Put(JobRecordHeader{0, type, 0});
    return static_cast<uint32_t>(m_sectionStart);
}

void JobFileWriter::PatchSize(int64_t recordStart)
{
    m_output.Patch(recordStart, BytesOf(ClampToUInt32(m_output.Position() - recordStart)));
}
