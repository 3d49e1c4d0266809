#include "driver/job/receiver/receiver_client.h"

#include "driver/job/receiver/receiver_binding.h"
#include "driver/job/receiver/receiver_process.h"
#include "foundation/system/fault_guard.h"

#include "receiver_rpc.h"

#include <optional>

namespace
{

// The RPC run time reports a failed call by raising an exception; that gives nothing here.
template <typename Procedure, typename... Arguments>
std::optional<int32_t> Call(Procedure procedure, Arguments... arguments)
{
    int32_t answer = 0;
    if (RunGuarded([&] { answer = procedure(arguments...); }) != 0)
        return std::nullopt;
    return answer;
}

} // namespace

bool ReceiverClient::Connect()
{
    if (!m_connected)
    {
        StartReceiverAndWait(true);
        m_connected = AcquireReceiverBinding();
    }
    return m_connected;
}

void ReceiverClient::Disconnect()
{
    m_job = 0;
    if (std::exchange(m_connected, false))
        ReleaseReceiverBinding();
}

bool ReceiverClient::StartJob(const JobDescription& job, const wchar_t* printerName)
{
    const ByteSpan devmode = BytesOf(job.privateDevmode);
    m_job = Call(ReceiverStartJob, job.documentName, job.applicationName, printerName, job.jobId, devmode.size(),
                 devmode.data(), GetCurrentProcessId(), kReplySize, m_reply)
                .value_or(0);
    return HasJob();
}

bool ReceiverClient::EndJob(const wchar_t* path, uint32_t status)
{
    return Call(ReceiverEndJob, std::exchange(m_job, 0), path, status).has_value();
}

void ReceiverClient::StartPage() const
{
    Call(ReceiverStartPage, m_job);
}

void ReceiverClient::EndPage() const
{
    Call(ReceiverEndPage, m_job);
}

void ReceiverClient::SendText(const CStrBufW& text) const
{
    Call(ReceiverText, m_job, text.Text());
}

bool ReceiverClient::WantsToCancel() const
{
    return !HasJob() || Call(ReceiverPoll, m_job) != 0;
}
