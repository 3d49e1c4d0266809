#include "foundation/lifetime.h"

void StartSteps(std::span<const LifetimeStep> steps)
{
    for (const LifetimeStep& step : steps)
        step.start();
}

void StopSteps(std::span<const LifetimeStep> steps)
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    {
        if (step->stop)
            step->stop();
    }
}
