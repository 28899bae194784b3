#pragma once
// A file size limit of the process (RLIMIT_FSIZE) for its lifetime: no file grows past it, as on
// a full disk, and it holds for root as well (unlike permissions). SIGXFSZ is ignored meanwhile
// so that a refused write returns EFBIG instead of ending the process.
#include <csignal>

#include <sys/resource.h>

namespace TestSupport {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_OldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_Saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    void Lift() {
        if (m_Lifted)
            return;
        m_Lifted = true;
        ::setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_OldHandler);
    }

private:
    rlimit m_Saved{};
    void (*m_OldHandler)(int) = SIG_DFL;
    bool m_Lifted = false;
};

} // namespace TestSupport
