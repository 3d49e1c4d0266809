// The course of a smooth scroll: a few long steps, then single pixels.
#pragma once

#include <algorithm>
#include <cstdlib>

class ScrollAnimation
{
public:
    ScrollAnimation() = default;

    // Positive rows scroll down.
    ScrollAnimation(int rows, int rowHeight)
        : m_down(rows > 0), m_distance(std::abs(rows) * rowHeight), m_remaining(m_distance),
          m_steps(std::clamp(std::abs(rows), kMinSteps, kMaxSteps)),
          m_stepSize(std::max((m_distance - m_steps) / m_steps, 1))
    {
    }

    // False when the last frame has been shown.
    bool Advance()
    {
        if (m_remaining <= m_steps)
            return --m_remaining >= 0;
        m_remaining -= m_stepSize;
        if (m_remaining < m_stepSize)
            m_remaining = m_steps;
        return true;
    }

    int Distance() const { return m_distance; }

    // Of the current frame, below the upper one of the old and the new view.
    int FrameOffset() const { return m_down ? m_distance - m_remaining : m_remaining; }

private:
    static constexpr int kMinSteps = 4;
    static constexpr int kMaxSteps = 8;

    bool m_down = false;
    int m_distance = 0;
    int m_remaining = 0;
    int m_steps = 0;
    int m_stepSize = 0;
};
