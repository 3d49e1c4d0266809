#include "ui/grid/type_ahead.h"

#include "foundation/text/ascii.h"

namespace
{

constexpr uint32_t kPauseMs = 800;

} // namespace

TypeAhead::Search TypeAhead::Type(wchar_t letter, uint32_t timeMs)
{
    const bool repeated = m_letters.View().ends_with(letter);
    if (timeMs - std::exchange(m_lastTimeMs, timeMs) >= kPauseMs)
    {
        m_letters.Assign({&letter, 1});
        return repeated ? Search::FromNextRow : Search::FromTop;
    }
    if (!repeated)
        m_letters.AppendChar(letter);
    return m_letters.Length() > 1 ? Search::UnlessCurrentMatches : Search::FromNextRow;
}

bool TypeAhead::Matches(std::wstring_view text) const
{
    return !m_letters.IsEmpty() && EqualsIgnoringCase(text.substr(0, m_letters.Length()), m_letters.View());
}
