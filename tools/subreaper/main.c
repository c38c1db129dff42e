/* tq310-subreaper FILE COMMAND [ARG...]
 *
 * Runs COMMAND as a child and takes in every process below it whose parent
 * ends (a child subreaper): the copy of the program that a start script
 * starts, once that script has ended, is then reaped here, not by init. The
 * end of each such process is appended to FILE as a line "PID CODE", CODE
 * as a shell gives it (the exit code, or 128 plus the signal's number), and
 * flushed before the next wait. Ends with COMMAND's own code once COMMAND
 * has ended; TERM, INT and HUP are passed on to COMMAND. */
#define _GNU_SOURCE
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

static volatile pid_t g_child = -1;

static void pass_on(int sig)
{
    if (g_child > 0)
        kill(g_child, sig);
}

static int shell_code(int status)
{
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

int main(int argc, char** argv)
{
    if (argc < 3) {
        fprintf(stderr, "usage: tq310-subreaper FILE COMMAND [ARG...]\n");
        return 2;
    }
    if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
        perror("tq310-subreaper: PR_SET_CHILD_SUBREAPER");
        return 2;
    }
    FILE* ends = fopen(argv[1], "a");
    if (!ends) {
        perror("tq310-subreaper: the file of ends");
        return 2;
    }
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = pass_on;
    sa.sa_flags = SA_RESTART;
    sigemptyset(&sa.sa_mask);
    const pid_t child = fork();
    if (child < 0) {
        perror("tq310-subreaper: fork");
        return 2;
    }
    if (child == 0) {
        fclose(ends);
        execvp(argv[2], argv + 2);
        perror("tq310-subreaper: exec");
        _exit(127);
    }
    g_child = child;
    sigaction(SIGTERM, &sa, NULL);
    sigaction(SIGINT, &sa, NULL);
    sigaction(SIGHUP, &sa, NULL);
    int code = -1;
    for (;;) {
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        if (pid < 0) {
            if (errno == EINTR)
                continue;
            break; /* no child left */
        }
        if (pid == child) {
            code = shell_code(status);
            break;
        }
        fprintf(ends, "%ld %d\n", (long)pid, shell_code(status));
        fflush(ends);
    }
    fclose(ends);
    return code < 0 ? 1 : code;
}
