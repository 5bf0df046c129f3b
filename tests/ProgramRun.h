// Running the cupfall program from a test, as a user would from a shell: a
// temporary folder that goes with the test, and one run's exit code with
// what the program wrote on each stream.
#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace program_run {

struct TempDir {
    std::string path;
    explicit TempDir(const std::string& what = "test") {
        std::string tmpl = "/tmp/cupfall-" + what + "-XXXXXX";
        if (char* d = mkdtemp(tmpl.data())) path = d;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    bool Empty() const { return std::filesystem::is_empty(path); }
};

struct Outcome {
    int rc = -1;  // the exit code; -1 when it did not exit normally
    std::string out, err;
};

inline std::string ReadAll(FILE* f) {
    std::string s;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), f)) s.append(buf.data(), n);
    return s;
}

// Runs `exe args`, with `env` in front of it (e.g. "env -u DISPLAY").
inline Outcome Run(const std::string& exe, const std::string& args, const std::string& env = "") {
    TempDir errDir("stderr");
    const std::string errPath = errDir.path + "/err";
    const std::string cmd = env + " " + exe + " " + args + " 2>" + errPath;
    Outcome r;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        r.out = ReadAll(p);
        int status = pclose(p);
        r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (FILE* e = std::fopen(errPath.c_str(), "r")) {
        r.err = ReadAll(e);
        std::fclose(e);
    }
    return r;
}

}  // namespace program_run
