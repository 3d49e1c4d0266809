/*
 * Shares one RPC binding to the receiver among all users in the process by counting references.
 * The first Acquire connects and the Release that brings the count to zero frees the binding, so
 * each successful Acquire needs one Release. The lock is held through the connecting, and other
 * callers wait for its outcome.
 */
#include "driver/job/receiver/receiver_binding.h"

#include "driver/job/receiver/receiver_names.h"
#include "driver/job/receiver/receiver_process.h"
#include "foundation/system/critical_section.h"

#include "receiver_rpc.h"

namespace
{

constexpr uint32_t kLockSpinCount = 4000;

// Owns g_receiverHandle, through which the stubs make every call.
class ReceiverBinding
{
public:
    bool Acquire()
    {
        const ScopedLock lock(m_lock);
        if (!g_receiverHandle && !Connect())
        {
            // Connect can fail with the string or the handle already made; freeing both lets the
            // next Acquire start afresh.
            Disconnect();
            return false;
        }
        ++m_references;
        return true;
    }

    void Release()
    {
        const ScopedLock lock(m_lock);
        // A surplus Release leaves the count at zero, and Disconnect then finds nothing to free.
        if (m_references > 0)
            --m_references;
        if (m_references == 0)
            Disconnect();
    }

private:
    bool Connect()
    {
        const CStrBufA endpoint = MakeReceiverEndpointName();
        if (endpoint.IsEmpty() ||
            RpcStringBindingComposeA(nullptr, AsRpcText(kReceiverProtocol), nullptr, AsRpcText(endpoint.Text()),
                                     nullptr, &m_stringBinding) != RPC_S_OK ||
            RpcBindingFromStringBindingA(m_stringBinding, &g_receiverHandle) != RPC_S_OK)
            return false;

        // Making a binding does not contact the server, so only this call shows whether the
        // receiver answers.
        const auto isListening = [] { return RpcMgmtIsServerListening(g_receiverHandle) == RPC_S_OK; };
        return isListening() || WaitForReceiver(isListening);
    }

    void Disconnect()
    {
        if (m_stringBinding)
            RpcStringFreeA(&m_stringBinding);
        if (g_receiverHandle)
            RpcBindingFree(&g_receiverHandle);
        m_stringBinding = nullptr;
        g_receiverHandle = nullptr;
    }

    CCriticalSection m_lock{kLockSpinCount};
    int32_t m_references = 0;
    RPC_CSTR m_stringBinding = nullptr;
};

ReceiverBinding g_binding;

} // namespace

bool AcquireReceiverBinding()
{
    return g_binding.Acquire();
}

void ReleaseReceiverBinding()
{
    g_binding.Release();
}

void* __RPC_USER MIDL_user_allocate(size_t size)
{
    // Without GMEM_MOVEABLE the block is fixed, so the handle is itself the pointer that the RPC
    // stubs need.
    return GlobalAlloc(GMEM_ZEROINIT, size);
}

void __RPC_USER MIDL_user_free(void* block)
{
    GlobalFree(block);
}
