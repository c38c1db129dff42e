#include "SingletonThreads/Cmd/ToolRunner.h"

#include <QDeadlineTimer>

#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Reads what the pipe holds without blocking, keeping at most room more
// bytes (less than 0: no bound; what is read beyond it is dropped and
// marks overflow); false once it is closed.
bool drain(int fd, QByteArray& into, qint64& room, bool& overflow)
{
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n > 0) {
            if (room < 0) {
                into.append(buf, int(n));
                continue;
            }
            const qint64 kept = qMin<qint64>(n, room);
            into.append(buf, int(kept));
            room -= kept;
            if (kept < n) {
                overflow = true;
                return true;
            }
            continue;
        }
        if (n == 0)
            return false;
        if (errno == EINTR)
            continue;
        return errno == EAGAIN || errno == EWOULDBLOCK;
    }
}

void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

ToolRun runTool(const QString& program, const QStringList& args, int limitMs, const std::function<bool()>& stop,
                qint64 maxOutput)
{
    ToolRun run;
    qint64 room = maxOutput < 0 ? -1 : maxOutput;
    // posix_spawn, not fork: the child shares the program's memory until it
    // runs the tool, so a large program's page tables are never copied (a
    // copy holds up every other thread, the GUI thread among them, for tens
    // of milliseconds).
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        closeFd(out[0]);
        closeFd(out[1]);
        return run;
    }
    const QByteArray path = program.toLocal8Bit();
    std::vector<QByteArray> argBytes;
    argBytes.reserve(size_t(args.size()) + 1);
    argBytes.push_back(path);
    for (const QString& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, path.constData(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    closeFd(out[1]);
    closeFd(err[1]);
    if (spawned != 0) {
        closeFd(out[0]);
        closeFd(err[0]);
        return run;
    }
    run.started = true;
    ::fcntl(out[0], F_SETFL, ::fcntl(out[0], F_GETFL) | O_NONBLOCK);
    ::fcntl(err[0], F_SETFL, ::fcntl(err[0], F_GETFL) | O_NONBLOCK);

    const QDeadlineTimer deadline(qMax(0, limitMs));
    int status = 0;
    bool exited = false;
    for (;;) {
        const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
        if (reaped == pid || (reaped < 0 && errno == ECHILD)) {
            exited = reaped == pid;
            break;
        }
        if (run.overflowed)
            break;
        if (stop && stop()) {
            run.stopped = true;
            break;
        }
        if (deadline.hasExpired()) {
            run.timedOut = true;
            break;
        }
        // The pipes wake the wait when the tool writes or ends; its end is
        // looked for every 20 ms all the same (a child of the tool may keep
        // the pipes open), and closely once both pipes are closed.
        pollfd fds[2];
        nfds_t n = 0;
        for (int fd : {out[0], err[0]})
            if (fd >= 0)
                fds[n++] = {fd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        ::poll(fds, n, int(qBound<qint64>(0, n ? 20 : 1, left < 0 ? 20 : left)));
        for (nfds_t i = 0; i < n; ++i) {
            if (!fds[i].revents)
                continue;
            int& fd = fds[i].fd == out[0] ? out[0] : err[0];
            if (!drain(fd, fds[i].fd == out[0] ? run.output : run.error, room, run.overflowed))
                closeFd(fd);
        }
    }
    if (!exited) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    } else if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    if (out[0] >= 0)
        drain(out[0], run.output, room, run.overflowed);
    if (err[0] >= 0)
        drain(err[0], run.error, room, run.overflowed);
    closeFd(out[0]);
    closeFd(err[0]);
    return run;
}
