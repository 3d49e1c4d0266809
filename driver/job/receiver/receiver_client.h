// One job's conversation with the receiver. The receiver is another process and may be gone at any call.
#pragma once

#include "driver/job/file/job_file_writer.h"

class ReceiverClient
{
public:
    ReceiverClient() = default;
    ReceiverClient(const ReceiverClient&) = delete;
    ReceiverClient& operator=(const ReceiverClient&) = delete;
    ~ReceiverClient() { Disconnect(); }

    // Starts the receiver when it does not run.
    bool Connect();
    void Disconnect();
    bool IsConnected() const { return m_connected; }

    // True when the receiver accepts the job.
    bool StartJob(const JobDescription& job, const wchar_t* printerName);
    bool HasJob() const { return m_job != 0; }

    // False when the receiver could not be told, and so does not own the file.
    bool EndJob(const wchar_t* path, uint32_t status);

    void StartPage() const;
    void EndPage() const;
    void SendText(const CStrBufW& text) const;

    // Also true when there is no job or no answer.
    bool WantsToCancel() const;

private:
    static constexpr size_t kReplySize = 2064;

    bool m_connected = false;
    int32_t m_job = 0;
    uint8_t m_reply[kReplySize] = {}; // the receiver's to fill
};
