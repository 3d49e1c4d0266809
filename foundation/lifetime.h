// Start-up and shut-down in an explicit order. Static initialisers have none across files, so no global object may
// allocate or depend on another: a module that needs setting up declares a step in its folder's startup.h.
#pragma once

#include <span>

struct LifetimeStep
{
    void (*start)();
    void (*stop)(); // may be null
};

void StartSteps(std::span<const LifetimeStep> steps);

// Undoes StartSteps, last step first.
void StopSteps(std::span<const LifetimeStep> steps);

// Keeps the steps started for as long as a program's main function runs.
class ScopedLifetime
{
public:
    explicit ScopedLifetime(std::span<const LifetimeStep> steps) : m_steps(steps) { StartSteps(steps); }
    ScopedLifetime(const ScopedLifetime&) = delete;
    ScopedLifetime& operator=(const ScopedLifetime&) = delete;
    ~ScopedLifetime() { StopSteps(m_steps); }

private:
    std::span<const LifetimeStep> m_steps;
};
