#pragma once

// A nearly full storage for the writes of this process: no file grows past
// the limit while the object lives (RLIMIT_FSIZE, its soft value only, so
// that the old limit can come back). A write past it fails with EFBIG
// instead of ending the process.

#include <QtGlobal>

#include "log/Log.h"

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_savedHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    // Whether the limit is in place.
    bool set() const { return m_set; }

private:
    struct rlimit m_saved;
    void (*m_savedHandler)(int);
    bool m_set = false;
};

// Runs body in a child process whose files cannot grow past bytes (its log
// files and output are left out: they are larger); the child's exit code,
// or -1 when it did not end normally.
inline int exitCodeUnderFileSizeLimit(qint64 bytes, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        spdlog_deinit();
        std::freopen("/dev/null", "w", stdout);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = rlim_t(bytes);
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

} // namespace tqtest
