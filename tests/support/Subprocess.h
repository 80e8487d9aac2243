#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Programs that tests run: each under a hard time-out, so that a stuck one
// cannot hang the suite.

struct ProcessResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs the program to its end (killed after timeoutSeconds), capturing its
// standard output and error.
ProcessResult RunProcess(const std::vector<std::string>& args, int timeoutSeconds = 60);

// A program running beside the test, in a folder of the test's choosing,
// with its standard output and error going to files there.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Starts args[0] (looked up on PATH) in `folder`, with the extra
    // environment variables set; killed after timeoutSeconds whatever happens.
    bool Start(const std::vector<std::string>& args, const std::filesystem::path& folder,
               const std::vector<std::pair<std::string, std::string>>& environment, int timeoutSeconds,
               const std::string& logName = "child");
    bool Running();
    // Waits for the end; the exit status, or -1 on a signal or time-out.
    int Wait(std::chrono::milliseconds patience);
    void Kill();
    pid_t Pid() const { return pid_; }
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t pid_ = -1;
    int status_ = -1;
    bool ended_ = false;
    std::filesystem::path out_, err_;
};

std::string ReadText(const std::filesystem::path& path);
