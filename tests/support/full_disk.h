#pragma once
// A full disk for a test: files may not grow past a limit, so every write past it fails
// (with SIGXFSZ ignored, as EFBIG, as it would with ENOSPC). RunOnAFullDisk runs the body in
// a child process, so the parent's files and state are untouched.
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The child's exit status (body's result), or -1 when it did not end normally.
inline int RunOnAFullDisk(rlim_t limit, const std::function<int()>& body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_FSIZE, &r);
        _exit(body());
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// The same in this process while one lives: its state stays, so the test goes on with what
// the body did. For a body that draws, which a forked child cannot: Qt's drawing threads
// are not in it, and it waits for them for ever.
class FullDisk {
public:
    explicit FullDisk(rlim_t limit) : handler_(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        const rlimit r{limit, old_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    void (*handler_)(int);
    rlimit old_{};
};

} // namespace testsupport
