// Runs a clean-up when its scope ends, for the one-off cases that no owning wrapper covers.
#pragma once

#include <utility>

template <typename Cleanup>
class [[nodiscard]] ScopeExit
{
public:
    explicit ScopeExit(Cleanup cleanup) : m_cleanup(std::move(cleanup)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    ~ScopeExit()
    {
        if (m_armed)
            m_cleanup();
    }

    void Dismiss() { m_armed = false; }

private:
    Cleanup m_cleanup;
    bool m_armed = true;
};
