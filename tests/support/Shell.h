#pragma once
// Runs a shell command line and collects what it prints on stdout with its exit status.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

struct ShellRun {
    int status = -1;  // the exit code; -1 when it did not exit (a signal) or could not start
    std::string output;
};

inline ShellRun runShell(const std::string& command) {
    ShellRun run;
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testing_support
