#include "driver/job/job_recorder.h"

#include "driver/devmode/conversion.h"
#include "driver/job/calling_application.h"
#include "driver/job/job_settings.h"

namespace
{

std::wstring_view FileNameOf(std::wstring_view path)
{
    return path.substr(path.rfind(L'\\') + 1);
}

CStrBufW ApplicationName(const DrvPrivateDevmode& devmode)
{
    if (const std::wstring_view named = FileNameOf(FieldText(devmode.applicationName)); !named.empty())
        return CStrBufW(named);
    wchar_t path[MAX_PATH];
    GetCallerModuleName(path);
    return CStrBufW(FileNameOf(path));
}

} // namespace

JobRecorder::JobRecorder(HANDLE printer, const wchar_t* printerName)
    : m_printer(printer), m_printerName(GetFullPrinterName(printer, printerName))
{
}

bool JobRecorder::StartJob(const wchar_t* documentName, uint32_t jobId, const DEVMODEW& devmode, uint32_t callerFlags)
{
    // A second start would lose the pages of the first. Only a job that has failed gives way, with nothing to lose.
    if (m_receiver.HasJob() && !IsAborted())
        return false;
    DropUnfinishedJob();
    m_aborted = false;
    if (!m_receiver.Connect() || !OfferJob(documentName, jobId, devmode, callerFlags))
        return false;

    for (const CStrBufW& text : std::exchange(m_queuedTexts, {}))
        m_receiver.SendText(text);
    m_aborted = !WriteSettings();
    m_operationCount = 0;
    m_lastPollTick = GetTickCount();
    return !m_aborted;
}

void JobRecorder::EndJob(uint32_t status)
{
    // Without a job there is nothing to end but the objects that were added regardless.
    if (!m_receiver.IsConnected())
        return ResetJob();
    if (status == kJobAborted || !CompleteFile())
    {
        m_aborted = IsAborted(); // outlasts the file's own failure
        status = kJobAborted;
        m_writer.Output().Discard();
    }
    m_objects = {};
    if (m_receiver.EndJob(m_writer.Output().Path().Text(), status))
        m_writer.Output().Release();
    ResetJob();
}

bool JobRecorder::StartPage(const DEVMODEW* devmode, const PageValues& values)
{
    ClosePageRecord();
    if (PollJobReceiver())
        return false;
    m_operationCount = 0;

    const DrvDevmode page = devmode ? SnapshotDevmode(*devmode) : m_devmode;
    const bool samePublicPart = SameBytes(BytesOf(page.publicPart), BytesOf(m_devmode.publicPart));
    const bool samePrivatePart = SameBytes(BytesOf(page.privatePart), BytesOf(m_devmode.privatePart));
    m_writer.WritePageStart(samePublicPart ? ByteSpan{} : PublicBytesOf(*devmode),
                            samePrivatePart ? nullptr : &page.privatePart, values);
    m_receiver.StartPage();
    m_pageOpen = true;
    return true;
}

void JobRecorder::FinishPage()
{
    if (!m_pageOpen)
        return;
    if (!PollJobReceiver())
        m_receiver.EndPage();
    ClosePageRecord();
}

void JobRecorder::SendText(CStrBufW text)
{
    if (IsAborted() || text.IsEmpty())
        return;
    if (m_receiver.HasJob())
        m_receiver.SendText(text);
    else
        m_queuedTexts.push_back(std::move(text));
}

bool JobRecorder::PollJobReceiver()
{
    if (m_receiver.WantsToCancel())
        Abort();
    m_lastPollTick = GetTickCount();
    return IsAborted();
}

// The file comes first, so that the receiver never hears of a job that cannot be recorded.
bool JobRecorder::OfferJob(const wchar_t* documentName, uint32_t jobId, const DEVMODEW& devmode, uint32_t callerFlags)
{
    m_devmode = SnapshotDevmode(devmode);
    const CStrBufW applicationName = ApplicationName(m_devmode.privatePart);
    const SpoolerJobInfo spoolerInfo = ReadSpoolerJobInfo(m_printer, jobId);
    const JobDescription job{
        .jobId = jobId,
        .callerFlags = callerFlags,
        .applicationName = applicationName.Text(),
        .documentName = documentName ? documentName : L"",
        .spoolerInfo = spoolerInfo,
        .publicDevmode = PublicBytesOf(devmode),
        .privateDevmode = m_devmode.privatePart,
    };
    return m_writer.CreateJobFile(job) && m_receiver.StartJob(job, m_printerName.Text());
}

bool JobRecorder::WriteSettings()
{
    m_writer.BeginRawDataSection();
    m_writer.EndRawDataSection();

    CMemStream settings;
    const auto save = [&] { return SaveJobSettings(m_printerName.Text(), m_devmode, settings); };
    if (Failed(CatchOutOfMemory(kCommonOutOfMemory, save)))
        return false;
    m_writer.WriteProfileSection(settings.Bytes());
    return m_writer.Output().Flush();
}

bool JobRecorder::CompleteFile()
{
    if (IsAborted() || !m_receiver.HasJob())
        return false;
    ClosePageRecord();
    m_objects.WriteTables(m_writer);
    return m_writer.FinishJobFile();
}

void JobRecorder::ClosePageRecord()
{
    if (std::exchange(m_pageOpen, false))
        m_writer.WritePageEnd();
}

// The receiver hears of the end only when it accepted the job.
void JobRecorder::DropUnfinishedJob()
{
    if (m_receiver.HasJob())
        EndJob(kJobAborted);
    else
        ResetJob();
}

void JobRecorder::ResetJob()
{
    m_writer.Output().Discard();
    m_receiver.Disconnect();
    m_objects = {};
    m_pendingString = {};
    m_pageOpen = false;
}
