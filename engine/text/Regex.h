#pragma once
// Regular expressions with named groups ("(?<name>...)"), compiled once and matched in bounded
// time: every expression is JIT-compiled where the platform allows and every match runs under
// a match limit, so a hostile or merely huge subject (a 100 kB log line) is refused quickly
// instead of backtracking for seconds. A refused match is reported as such, never as "no match",
// so callers can tell "does not fit" from "gave up".
//
// Subjects are matched as bytes (no UTF-8 validation): "." and "\S" take one byte, which keeps
// multi-byte characters whole as long as the expression splits only at ASCII characters.
//
// A compiled Regex is immutable and may be used from several threads at once; each thread
// matches with scratch space of its own.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Regex {
public:
    enum Flags : unsigned {
        None = 0,
        DotAll = 1u << 0, // "." also matches line breaks (single-line mode)
    };
    // Enough for any well-formed line the game parses, far below a millisecond of work.
    static constexpr std::uint32_t DefaultMatchLimit = 50000;

    enum class Outcome { Matched, NoMatch, Refused };

    // One match: the whole match and the groups that took part, as views into the subject
    // (which must outlive the Match).
    class Match {
    public:
        Outcome outcome() const { return m_Outcome; }
        bool Success() const { return m_Outcome == Outcome::Matched; }
        bool Refused() const { return m_Outcome == Outcome::Refused; }
        std::size_t Index() const { return m_Spans.empty() ? 0 : m_Spans[0].first; }
        std::size_t Length() const { return m_Spans.empty() ? 0 : m_Spans[0].second - m_Spans[0].first; }
        // The named group's text; nothing when the group did not take part or is unknown.
        std::optional<std::string_view> Group(std::string_view name) const;

    private:
        friend class Regex;
        static constexpr std::size_t kUnset = ~std::size_t{0};
        const Regex* m_Regex = nullptr;
        std::string_view m_Subject;
        Outcome m_Outcome = Outcome::NoMatch;
        std::vector<std::pair<std::size_t, std::size_t>> m_Spans; // [0] whole match; kUnset: absent
    };

    // Throws Engine::ArgumentException naming the pattern and the offset of a bad pattern.
    explicit Regex(std::string_view pattern, unsigned flags = None,
                   std::uint32_t matchLimit = DefaultMatchLimit);
    ~Regex();
    Regex(Regex&& other) noexcept;
    Regex& operator=(Regex&& other) noexcept;
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    // The first match at or after `start`.
    Match Find(std::string_view subject, std::size_t start = 0) const;
    // Successive non-overlapping matches, counted up to `upTo`; -1 when a match was refused, since
    // then the count is unknown.
    int Count(std::string_view subject, int upTo) const;

    const std::string& pattern() const { return m_Pattern; }
    bool jitCompiled() const { return m_Jit; }
    std::uint32_t matchLimit() const { return m_MatchLimit; }

private:
    int GroupNumber(std::string_view name) const;
    void Free();

    std::string m_Pattern;
    void* m_Code = nullptr; // pcre2_code_8
    std::uint32_t m_MatchLimit = DefaultMatchLimit;
    std::uint32_t m_GroupCount = 0;
    bool m_Jit = false;
};

} // namespace Engine
