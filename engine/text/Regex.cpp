/*
 * Compiles a pattern once with PCRE2 and runs it against byte strings under a match limit. The
 * constructor produces the compiled code, which the object owns until it is destroyed or moved
 * from. Find passes that code to RunMatch, which borrows the calling thread's scratch state, then
 * copies the offsets into the returned Match before the next search can overwrite them. Count
 * repeats Find along the subject, and Match::Group goes back to the Regex to turn a name into an
 * index into those offsets.
 */
#include "engine/text/Regex.h"

#include "engine/log/Exception.h"

// Must come before pcre2.h: it makes the unsuffixed pcre2_ names refer to the 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <string>

namespace Engine {

namespace {

// One pair holds the whole match, so patterns with up to 31 groups fit; with 32 groups, RunMatch
// needs 33 pairs and allocates.
constexpr std::uint32_t kScratchPairs = 32;

// Per-thread match state: a context carrying the limit, the JIT stack, and room for the
// offsets. Made once per thread, so matching allocates only the Match it returns.
struct Scratch {
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    pcre2_match_data* data = nullptr;

    Scratch() {
        context = pcre2_match_context_create(nullptr);
        jitStack = pcre2_jit_stack_create(32 * 1024, 1024 * 1024, nullptr);
        // If only the JIT stack could not be created, matching still works, on PCRE2's small
        // default stack.
        if (context != nullptr && jitStack != nullptr)
            pcre2_jit_stack_assign(context, nullptr, jitStack);
        data = pcre2_match_data_create(kScratchPairs, nullptr);
    }
    ~Scratch() {
        pcre2_match_data_free(data);
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

pcre2_code* Code(void* code) {
    return static_cast<pcre2_code*>(code);
}

// One pcre2_match under the limit: the result code, with the offsets in `data`.
int RunMatch(const pcre2_code* code, std::string_view subject, std::size_t start, std::uint32_t limit,
             pcre2_match_data*& data, pcre2_match_data*& owned) {
    Scratch& scratch = ThreadScratch();
    if (scratch.context == nullptr)
        return PCRE2_ERROR_NOMEMORY;
    // Set on every call, because all expressions used on this thread share the context and each
    // has its own limit.
    pcre2_set_match_limit(scratch.context, limit);
    pcre2_set_depth_limit(scratch.context, limit);
    std::uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    data = scratch.data;
    if (data == nullptr || groups + 1 > kScratchPairs) {
        // The caller must free `owned`, and only after reading the offsets; it stays null when the
        // scratch block was used.
        owned = pcre2_match_data_create_from_pattern(code, nullptr);
        data = owned;
        if (data == nullptr)
            return PCRE2_ERROR_NOMEMORY;
    }
    return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, 0, data,
                       scratch.context);
}

} // namespace

std::optional<std::string_view> Regex::Match::Group(std::string_view name) const {
    if (!Success() || m_Regex == nullptr)
        return std::nullopt;
    // The match keeps a pointer to the Regex that made it, so that object must still be there when
    // groups are looked up by name.
    const int number = m_Regex->GroupNumber(name);
    // Negative numbers are lookup errors, and an unsuccessful match has no spans to index.
    if (number <= 0 || static_cast<std::size_t>(number) >= m_Spans.size())
        return std::nullopt;
    const auto [begin, end] = m_Spans[static_cast<std::size_t>(number)];
    if (begin == kUnset)
        return std::nullopt;
    return m_Subject.substr(begin, end - begin);
}

Regex::Regex(std::string_view pattern, unsigned flags, std::uint32_t matchLimit)
    : m_Pattern(pattern), m_MatchLimit(matchLimit) {
    std::uint32_t options = 0;
    if (flags & DotAll)
        options |= PCRE2_DOTALL;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(m_Pattern.data()), m_Pattern.size(),
                                     options, &error, &offset, nullptr);
    if (code == nullptr) {
        PCRE2_UCHAR text[256];
        pcre2_get_error_message(error, text, sizeof text);
        throw ArgumentException("bad regular expression \"" + m_Pattern + "\" at " + std::to_string(offset) +
                                ": " + reinterpret_cast<const char*>(text));
    }
    m_Code = code;
    // Without JIT (a platform that forbids executable memory) the interpreter still runs under
    // the same limit, only slower.
    m_Jit = pcre2_jit_compile(code, PCRE2_JIT_COMPLETE) == 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &m_GroupCount);
}

Regex::~Regex() {
    Free();
}

Regex::Regex(Regex&& other) noexcept
    : m_Pattern(std::move(other.m_Pattern)), m_Code(other.m_Code), m_MatchLimit(other.m_MatchLimit),
      m_GroupCount(other.m_GroupCount), m_Jit(other.m_Jit) {
    // Leaves the source without code, so its destructor frees nothing and its Find reports no
    // match.
    other.m_Code = nullptr;
}

Regex& Regex::operator=(Regex&& other) noexcept {
    if (this != &other) {
        Free();
        m_Pattern = std::move(other.m_Pattern);
        m_Code = other.m_Code;
        m_MatchLimit = other.m_MatchLimit;
        m_GroupCount = other.m_GroupCount;
        m_Jit = other.m_Jit;
        other.m_Code = nullptr;
    }
    return *this;
}

Regex::Match Regex::Find(std::string_view subject, std::size_t start) const {
    Match match;
    match.m_Regex = this;
    match.m_Subject = subject;
    if (m_Code == nullptr || start > subject.size())
        return match;
    pcre2_match_data* data = nullptr;
    pcre2_match_data* owned = nullptr;
    // The whole subject is passed with an offset rather than a suffix, so lookbehinds and "^"
    // still see the text before `start`.
    const int rc = RunMatch(Code(m_Code), subject, start, m_MatchLimit, data, owned);
    if (rc >= 0) {
        match.m_Outcome = Outcome::Matched;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        match.m_Spans.resize(m_GroupCount + 1);
        for (std::uint32_t i = 0; i <= m_GroupCount; ++i) {
            const PCRE2_SIZE begin = ovector[2 * i];
            const PCRE2_SIZE end = ovector[2 * i + 1];
            // rc is one more than the highest group that took part. With "(a)|(b)" on "a", rc is
            // 2, so group 2 is marked unset.
            if (begin == PCRE2_UNSET || (rc > 0 && i >= static_cast<std::uint32_t>(rc)))
                match.m_Spans[i] = {Match::kUnset, Match::kUnset};
            else
                match.m_Spans[i] = {begin, end};
        }
    } else if (rc != PCRE2_ERROR_NOMATCH) {
        // The match or depth limit, the JIT stack, or memory: given up, not "no match".
        match.m_Outcome = Outcome::Refused;
    }
    pcre2_match_data_free(owned);
    return match;
}

int Regex::Count(std::string_view subject, int upTo) const {
    int count = 0;
    std::size_t at = 0;
    while (count < upTo && at <= subject.size()) {
        const Match match = Find(subject, at);
        if (match.Refused())
            return -1;
        if (!match.Success())
            break;
        ++count;
        const std::size_t end = match.Index() + match.Length();
        // An empty match steps one byte further, or the loop would find it forever. "a*" on "ba"
        // matches empty at 0, "a" at 1 and empty at 2, giving 3; `at` then becomes 3, past the
        // size, and the loop ends.
        at = end > match.Index() ? end : end + 1;
    }
    return count;
}

int Regex::GroupNumber(std::string_view name) const {
    if (m_Code == nullptr)
        return -1;
    // PCRE2 expects a zero-terminated name, which a string_view does not guarantee, hence the
    // copy.
    const std::string key(name);
    return pcre2_substring_number_from_name(Code(m_Code), reinterpret_cast<PCRE2_SPTR>(key.c_str()));
}

void Regex::Free() {
    if (m_Code != nullptr)
        pcre2_code_free(Code(m_Code));
    m_Code = nullptr;
}

} // namespace Engine
