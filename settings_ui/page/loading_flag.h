// Tells the notifications that a dialog causes by filling its own controls from those that the user causes.
#pragma once

#include <utility>

// Set until the dialog has been initialised, since controls report changes while they are created.
class CLoadingFlag
{
public:
    // Scopes nest: each puts back what it found.
    class [[nodiscard]] Scope
    {
    public:
        explicit Scope(bool& flag) : m_flag(flag), m_previous(std::exchange(flag, true)) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { m_flag = m_previous; }

    private:
        bool& m_flag;
        bool m_previous;
    };

    bool IsLoading() const { return m_loading; }

    // For `const auto loading = Loading();`.
    Scope Loading() { return Scope(m_loading); }

protected:
    void FinishFirstLoad() { m_loading = false; }

private:
    bool m_loading = true;
};
