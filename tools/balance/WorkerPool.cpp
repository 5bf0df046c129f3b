/*
 * Runs tasks on child processes and gathers their results over pipes. Run launches the workers,
 * hands each a first task, then polls the result pipes; an accepted answer is stored under its
 * task's index and the same worker gets the next task, so a worker has at most one task in flight.
 * On the child side WorkerMain answers a T line with an R line or, when play throws, an E line.
 * The first failure ends the polling, and the workers are reaped before Run returns.
 */
#include "tools/balance/WorkerPool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

extern char** environ;

namespace WorkerPool {
namespace {

// A pipe may take only part of the text, so each pass continues after the bytes already written; a
// write interrupted by a signal is repeated.
bool WriteAll(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = ::write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string TaskLine(size_t index, const BalanceTask& t) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "T %zu %d %d %" PRIu64 "\n", index, t.level, t.run, t.seed);
    return buf;
}

std::string ResultLine(size_t index, const BalanceRun& r) {
    char buf[256];
    // The fields must keep the order ParseResult reads them in. %.17g carries enough digits for a
    // double to come back unchanged. Level, run and seed are not sent: Run fills them in from its
    // own task.
    std::snprintf(buf, sizeof buf, "R %zu %d %lld %d %lld %d %lld %lld %.17g %d\n", index, r.win ? 1 : 0, r.score, r.stars, r.balls,
                  r.steps, r.reduced, r.frames, r.simSeconds, r.fever ? 1 : 0);
    return buf;
}

bool ParseResult(const std::string& line, size_t& index, BalanceRun& r) {
    int win = 0, fever = 0;
    if (std::sscanf(line.c_str(), "R %zu %d %lld %d %lld %d %lld %lld %lf %d", &index, &win, &r.score, &r.stars, &r.balls, &r.steps,
                    &r.reduced, &r.frames, &r.simSeconds, &fever) != 10)
        return false;
    r.win = win != 0;
    r.fever = fever != 0;
    return true;
}

struct Worker {
    pid_t pid = -1;
    int taskFd = -1;    // parent writes tasks here
    int resultFd = -1;  // parent reads results here
    std::string buffer;
    long long busy = -1;  // task in flight, -1 = none
    bool done = false;
};

std::string Describe(const BalanceTask& t) {
    // A stored run of 0 is shown as "run 1".
    return "level " + std::to_string(t.level) + " run " + std::to_string(t.run + 1) + " (seed " + std::to_string(t.seed) + ")";
}

// Setting -1 makes a second close harmless, as when StopAll comes to a task pipe that hand has
// already closed.
void CloseFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

// Stops every worker still running and reaps all of them.
void StopAll(std::vector<Worker>& workers, bool kill) {
    // All task pipes close before the first wait, so an idle worker reaches the end of its input
    // and exits. A worker in the middle of a run would not notice that until the run ended, hence
    // the signal.
    for (Worker& w : workers) {
        CloseFd(w.taskFd);
        if (kill && w.pid > 0 && !w.done) ::kill(w.pid, SIGTERM);
    }
    for (Worker& w : workers) {
        CloseFd(w.resultFd);
        if (w.pid > 0) {
            int status = 0;
            while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {}
            w.pid = -1;
        }
    }
}

}  // namespace

bool Run(const std::vector<BalanceTask>& tasks, int jobs, const Launch& launch, std::vector<BalanceRun>& results,
         std::string& error) {
    // Sized up front because answers arrive in any order and each is stored by index.
    results.assign(tasks.size(), {});
    if (tasks.empty()) return true;
    if (jobs < 1) jobs = 1;
    // With 8 jobs and 3 tasks, 3 workers start, so each has a first task.
    if (static_cast<size_t>(jobs) > tasks.size()) jobs = static_cast<int>(tasks.size());

    // A worker that dies must show as an error here, not end the parent.
    struct sigaction ignore {}, previous{};
    // With SIGPIPE ignored, writing to a dead worker's pipe makes WriteAll return false. Children
    // inherit the setting.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);

    // Must not grow later: the poll loop keeps pointers to its elements.
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    size_t next = 0, finished = 0;
    bool ok = true;
    auto fail = [&](const std::string& e) {
        // Only the first error is kept; later ones do not overwrite it.
        if (ok) error = e;
        ok = false;
    };
    auto hand = [&](Worker& w) {
        if (next >= tasks.size()) {
            CloseFd(w.taskFd);  // end of work: the worker sees the pipe close and exits
            return;
        }
        w.busy = static_cast<long long>(next);
        if (!WriteAll(w.taskFd, TaskLine(next, tasks[next]))) fail("balance: a worker stopped before " + Describe(tasks[next]));
        ++next;
    };

    for (Worker& w : workers) {
        int taskPipe[2], resultPipe[2];
        // Close-on-exec keeps workers started later from inheriting these ends through exec. A
        // stray copy of a task pipe's write end would stop its worker from ever seeing the end of
        // its input.
        if (::pipe2(taskPipe, O_CLOEXEC) != 0 || ::pipe2(resultPipe, O_CLOEXEC) != 0) {
            fail(std::string("balance: cannot make a pipe for a worker: ") + std::strerror(errno));
            break;
        }
        std::string launchError;
        // The parent must close the child's two ends after the launch: while it held the result
        // pipe's write end, a dead worker's pipe would never report its end.
        bool started = launch(taskPipe[0], resultPipe[1], w.pid, launchError);
        ::close(taskPipe[0]);
        ::close(resultPipe[1]);
        // Stored even when the launch failed, so that StopAll closes them.
        w.taskFd = taskPipe[1];
        w.resultFd = resultPipe[0];
        if (!started) {
            w.pid = -1;
            fail("balance: cannot start a worker: " + launchError);
            break;
        }
    }
    for (Worker& w : workers)
        if (ok && w.pid > 0) hand(w);

    // The loop ends when every worker has closed its result pipe, not when the last result
    // arrives.
    while (ok && finished < workers.size()) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        for (Worker& w : workers)
            if (!w.done) {
                fds.push_back({w.resultFd, POLLIN, 0});
                owners.push_back(&w);
            }
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            fail(std::string("balance: waiting for workers failed: ") + std::strerror(errno));
            break;
        }
        for (size_t i = 0; i < fds.size() && ok; ++i) {
            // A hang-up or error is read too: the read then returns what is left or reports the
            // end, which marks the worker done.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buf[4096];
            ssize_t n = ::read(w.resultFd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                w.done = true;
                ++finished;
                // The end of output is normal for a worker without a task; with one in flight it
                // means the run was lost.
                if (w.busy >= 0) fail("balance: a worker died while playing " + Describe(tasks[static_cast<size_t>(w.busy)]));
                continue;
            }
            w.buffer.append(buf, static_cast<size_t>(n));
            // A read may stop inside a line: "R 5 1 12" stays in the buffer until a later read
            // brings the rest and the newline.
            for (size_t nl; ok && (nl = w.buffer.find('\n')) != std::string::npos;) {
                std::string line = w.buffer.substr(0, nl);
                w.buffer.erase(0, nl + 1);
                size_t index = 0;
                BalanceRun r;
                if (line.rfind("E ", 0) == 0) {
                    // For "E 7 no menu" the search finds the space after 7, leaving "no menu". The
                    // task is named from w.busy, not from the number sent.
                    size_t sp = line.find(' ', 2);
                    std::string why = sp == std::string::npos ? line.substr(2) : line.substr(sp + 1);
                    fail("balance: " + (w.busy >= 0 ? Describe(tasks[static_cast<size_t>(w.busy)]) : std::string("a run")) +
                         " failed: " + why);
                } else if (!ParseResult(line, index, r) || static_cast<long long>(index) != w.busy) {
                    fail("balance: a worker answered with '" + line + "'");
                } else {
                    // The index equals w.busy here, so it lies within tasks and results.
                    const BalanceTask& t = tasks[index];
                    r.level = t.level;
                    r.run = t.run;
                    r.seed = t.seed;
                    results[index] = r;
                    // Cleared before hand, which may find no task left and only close the pipe;
                    // the worker's exit must then not count as a death.
                    w.busy = -1;
                    hand(w);
                }
            }
        }
    }
    StopAll(workers, !ok);
    ::sigaction(SIGPIPE, &previous, nullptr);
    return ok;
}

int WorkerMain(int taskFd, int resultFd, const PlayRun& play) {
    FILE* in = ::fdopen(taskFd, "r");
    if (!in) return 1;
    char line[256];
    while (std::fgets(line, sizeof line, in)) {
        size_t index = 0;
        BalanceTask t;
        if (std::sscanf(line, "T %zu %d %d %" SCNu64, &index, &t.level, &t.run, &t.seed) != 4) {
            // No index could be read, so 0 fills its place.
            WriteAll(resultFd, "E 0 unreadable task line\n");
            break;
        }
        std::string answer;
        try {
            answer = ResultLine(index, play(t));
        } catch (const std::exception& e) {
            std::string why = e.what();
            // A newline inside the message would split the answer, and the parent would take the
            // second part for another one.
            for (char& c : why)
                if (c == '\n') c = ' ';
            answer = "E " + std::to_string(index) + " " + why + "\n";
        }
        if (!WriteAll(resultFd, answer)) break;
    }
    std::fclose(in);
    return 0;
}

Launch SpawnSelf(std::vector<std::string> args) {
    return [args](int taskFd, int resultFd, pid_t& pid, std::string& error) {
        // Lift both ends above the descriptors they are moved to, so that
        // moving one cannot overwrite the other.
        int task = ::fcntl(taskFd, F_DUPFD_CLOEXEC, 10);
        int result = ::fcntl(resultFd, F_DUPFD_CLOEXEC, 10);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The duplicates on 0 and 3 lack the close-on-exec flag and survive into the new program,
        // while the lifted copies close there.
        posix_spawn_file_actions_adddup2(&actions, task, 0);
        posix_spawn_file_actions_adddup2(&actions, result, 3);
        std::vector<std::string> argvText;
        argvText.push_back("cupfall");
        argvText.insert(argvText.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // These pointers lead into argvText, so they are taken after its last insertion and it
        // must outlive the spawn call.
        for (std::string& a : argvText) argv.push_back(a.data());
        argv.push_back(nullptr);
        int rc = ::posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(task);
        ::close(result);
        // posix_spawn returns its error number, so the text comes from rc and not errno.
        if (rc != 0) {
            error = std::string("cannot run the program again: ") + std::strerror(rc);
            return false;
        }
        return true;
    };
}

Launch ForkWith(PlayRun play) {
    return [play](int taskFd, int resultFd, pid_t& pid, std::string& error) {
        // Text still waiting in stdio buffers would be copied into the child and could be written
        // by both processes.
        std::fflush(nullptr);
        pid = ::fork();
        if (pid < 0) {
            error = std::string("fork failed: ") + std::strerror(errno);
            return false;
        }
        // The child never returns from this lambda: _exit ends it without running the exit
        // handlers and static destructors it inherited from the parent.
        if (pid == 0) {
            // Keep only this worker's two pipes: holding another worker's
            // task pipe open would keep that worker waiting for ever.
            for (int fd = 3; fd < 1024; ++fd)
                if (fd != taskFd && fd != resultFd) ::close(fd);
            ::_exit(WorkerMain(taskFd, resultFd, play));
        }
        return true;
    };
}

}  // namespace WorkerPool
