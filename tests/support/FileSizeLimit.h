#pragma once

// A nearly full storage for the writes of this process: no file grows past
// the limit while the object lives (RLIMIT_FSIZE, its soft value only, so
// that the old limit can come back). A write past it fails with EFBIG
// instead of ending the process.

#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

namespace tqtest {

class FileSizeLimit
{
public:
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_saved;
        limit.rlim_cur = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_saved;
    void (*m_savedHandler)(int);
};

} // namespace tqtest
