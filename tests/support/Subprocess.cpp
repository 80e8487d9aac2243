/*
 * Runs programs for tests by fork and exec, with each command wrapped in the timeout tool.
 * RunProcess blocks and collects both outputs through pipes, while ChildProcess leaves the program
 * running with its output in files. There, Running is the step that notices the end and stores the
 * status, and Wait and Kill build on it.
 */
#include "support/Subprocess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace {
std::vector<std::string> UnderTimeout(const std::vector<std::string>& args, int seconds) {
    // With 60 seconds, the program gets a terminate signal at 60 s and a kill 3 s later if it is
    // still there.
    std::vector<std::string> all{"timeout", "-k", "3", std::to_string(seconds)};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

[[noreturn]] void Exec(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when exec fails; _exit skips the exit handlers and buffers copied from the test
    // process.
    _exit(127);
}

int StatusOf(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1; }
}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& args, int timeoutSeconds) {
    ProcessResult result;
    int out[2], err[2];
    if (pipe(out) != 0) return result;
    if (pipe(err) != 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        close(out[1]);
        close(err[1]);
        Exec(UnderTimeout(args, timeoutSeconds));
    }
    // The parent must drop its write ends, or the reads below would never see the end of the
    // output.
    close(out[1]);
    close(err[1]);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are drained together, so the program cannot block on one full pipe while the
    // other is being read.
    while (open > 0 && poll(fds, 2, -1) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                // poll skips negative descriptors, so a closed pipe is left out from here on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int raw = 0;
    // After a failed fork, pid is -1 and the status stays -1.
    if (pid > 0 && waitpid(pid, &raw, 0) == pid) result.status = StatusOf(raw);
    return result;
}

ChildProcess::~ChildProcess() { Kill(); }

bool ChildProcess::Start(const std::vector<std::string>& args, const std::filesystem::path& folder,
                         const std::vector<std::pair<std::string, std::string>>& environment, int timeoutSeconds,
                         const std::string& logName) {
    out_ = folder / (logName + ".out");
    err_ = folder / (logName + ".err");
    ended_ = false;
    status_ = -1;
    pid_ = fork();
    if (pid_ == 0) {
        // A group of its own, so that a kill reaches the time-out's child too.
        setpgid(0, 0);
        if (chdir(folder.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
        const int o = open(out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (o >= 0) dup2(o, 1);
        if (e >= 0) dup2(e, 2);
        const int in = open("/dev/null", O_RDONLY);
        if (in >= 0) dup2(in, 0);
        Exec(UnderTimeout(args, timeoutSeconds));
    }
    return pid_ > 0;
}

bool ChildProcess::Running() {
    // Once reaped, the pid must not be waited for again, as the system may give it to another
    // process.
    if (pid_ <= 0 || ended_) return false;
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
        ended_ = true;
        status_ = StatusOf(raw);
        return false;
    }
    return r == 0;
}

int ChildProcess::Wait(std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Still running when the patience is over: returns -1 but leaves the program alive.
    if (Running()) return -1;
    return status_;
}

void ChildProcess::Kill() {
    if (Running()) {
        kill(-pid_, SIGKILL);
        // Reaches the child itself if it has not yet made its own group.
        kill(pid_, SIGKILL);
        int raw = 0;
        // Reaps the killed child so that no zombie stays behind.
        waitpid(pid_, &raw, 0);
        ended_ = true;
        status_ = -1;
    }
}

std::string ChildProcess::Stdout() const { return ReadText(out_); }
std::string ChildProcess::Stderr() const { return ReadText(err_); }

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
