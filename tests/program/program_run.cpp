/*
 * Assembles a shell line for the program, runs it through popen and returns the printed text with
 * the exit status, while Once supplies the waiting step for a shell running beside it.
 */
#include "tests/program/program_run.h"

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace program_test {

Output Capture(const std::string& command) {
    Output out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        out.text.append(buffer, n);
    const int raw = pclose(pipe);
    // Stays -1 when the shell did not exit normally, the same value a failed popen leaves.
    out.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::string Once(const std::filesystem::path& file) {
    // Two minutes at most: a program that stopped early must not keep the test waiting.
    return "for i in $(seq 2400); do [ -e " + test_support::ShellQuoted(file.string()) +
           " ] && break; sleep 0.05; done; ";
}

Output ProgramRun::RunProgram(const std::string& script, const std::string& environment,
                              const std::string& arguments, const std::string& alongside) {
    using test_support::ShellQuoted;
    std::string command = "ASAN_OPTIONS=detect_leaks=0 " + environment + " " + ShellQuoted(TOWLINE_BINARY) +
                          " " + windowSize + " --data-dir " + ShellQuoted(folder().string()) + " " +
                          arguments;
    if (!script.empty()) {
        const auto file = folder() / "script.console";
        std::ofstream(file) << script;
        command += " --script " + ShellQuoted(file.string());
    }
    // The braces put both jobs under Capture's trailing 2>&1. The program's status is stored
    // before `wait`, which would otherwise replace it in `$?`.
    if (!alongside.empty())
        command = "{ ( " + alongside + " ) & " + command + "; status=$?; wait; exit $status; }";
    return Capture(command);
}

} // namespace program_test
