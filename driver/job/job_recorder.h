// The driver context of one printer. It records one job after another into job files, keeps the receiver informed, and
// gives a job up when the receiver says so or when any part of it is lost. One thread uses it at a time.
#pragma once

#include "driver/job/objects/glyph_string.h"
#include "driver/job/objects/job_objects.h"
#include "driver/job/receiver/receiver_client.h"

inline constexpr uint32_t kJobAborted = 1; // the one end-of-job status that means something here

class JobRecorder : public CMemObject
{
public:
    JobRecorder(HANDLE printer, const wchar_t* printerName);
    ~JobRecorder() { DropUnfinishedJob(); }

    bool StartJob(const wchar_t* documentName, uint32_t jobId, const DEVMODEW& devmode, uint32_t callerFlags);
    void EndJob(uint32_t status);

    // No DEVMODE means the job's.
    bool StartPage(const DEVMODEW* devmode, const PageValues& values);
    void FinishPage();

    // Passes a text to the receiver, at once or as soon as it has accepted a job. Throws std::bad_alloc.
    void SendText(CStrBufW text);

    // The job fails, and stays failed until the next one starts.
    void Abort() { m_aborted = true; }

    // Calls `record` when a page is open and the job goes on, and answers what a drawing export answers.
    template <typename Record>
    bool Draw(Record record)
    {
        if (!m_pageOpen)
            return true;
        if (IsAborted() || (CountOperation() && PollJobReceiver()))
            return false;
        return record(m_writer) && !IsAborted();
    }

    JobObjects& Objects() { return m_objects; }
    GlyphStringRecord& PendingString() { return m_pendingString; }

private:
    static constexpr uint32_t kOperationsPerPoll = 500;
    static constexpr DWORD kMillisecondsPerPoll = 2000;

    bool IsAborted() const { return m_aborted || m_writer.Output().HasFailed(); }

    // True when it is time to poll.
    bool CountOperation()
    {
        return ++m_operationCount % kOperationsPerPoll == 0 || GetTickCount() - m_lastPollTick >= kMillisecondsPerPoll;
    }

    // True when the job is aborted.
    bool PollJobReceiver();

    bool OfferJob(const wchar_t* documentName, uint32_t jobId, const DEVMODEW& devmode, uint32_t callerFlags);
    bool WriteSettings();
    bool CompleteFile();
    void ClosePageRecord();
    void DropUnfinishedJob();
    void ResetJob();

    HANDLE m_printer; // the caller's
    CStrBufW m_printerName;
    ReceiverClient m_receiver;
    JobFileWriter m_writer;
    JobObjects m_objects;
    GlyphStringRecord m_pendingString;
    Vector<CStrBufW> m_queuedTexts;
    DrvDevmode m_devmode{};
    bool m_aborted = false;
    bool m_pageOpen = false;
    uint32_t m_operationCount = 0;
    DWORD m_lastPollTick = 0;
};
