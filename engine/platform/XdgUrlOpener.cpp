/*
 * Runs the link command as a child process and keeps track of it until it ends. Opening a link
 * first collects earlier children that have finished, then spawns the new one and polls it for the
 * grace period. A child that ends in that time decides the result; one still running counts as
 * success and joins the list. Later looks at the list, including the one in the destructor, reap
 * ended children and log their failures.
 */
#include "engine/platform/XdgUrlOpener.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace ws {
namespace {

std::string failurePrefix(const std::string& url) { return "could not open " + url + ": "; }

// The child starts clean: default signal handling, nothing blocked, no terminal
// input, and none of the game's files or sockets beyond stdout and stderr.
class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawnattr_init(&attr_);
        posix_spawn_file_actions_init(&actions_);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attr_, &none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigdefault(&attr_, &all);
        // The mask and the default signal set above take effect only with these flags.
        posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attr_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

private:
    posix_spawnattr_t attr_;
    posix_spawn_file_actions_t actions_;
};

}  // namespace

XdgUrlOpener::XdgUrlOpener(std::string command, double graceSeconds)
    : command_(std::move(command)), graceSeconds_(graceSeconds) {}

XdgUrlOpener::~XdgUrlOpener() {
    // A browser started in the foreground may run for hours: do not wait for it.
    reapFinished();
}

bool XdgUrlOpener::openUrl(const std::string& url) {
    reapFinished();
    if (url.empty() || url.front() == '-') {
        Log::warning(failurePrefix(url) + "not a link");
        return false;
    }
    // The vector points into command_ and url, which both outlive the spawn call; the null ends
    // the list.
    std::vector<char*> argv{command_.data(), const_cast<char*>(url.c_str()), nullptr};
    SpawnSetup setup;
    pid_t pid = 0;
    // The error number is the return value, not errno, hence strerror(rc) below.
    int rc = posix_spawnp(&pid, command_.c_str(), setup.actions(), setup.attr(), argv.data(), environ);
    if (rc != 0) {
        Log::warning(failurePrefix(url) + command_ + ": " + std::strerror(rc));
        return false;
    }
    Child child{pid, url};
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSeconds_);
    // The child is checked before the clock, so even a grace period of 0 looks once. With 0.3
    // seconds and 5 ms sleeps it is looked at up to about 60 times.
    for (;;) {
        int status = 0;
        if (ended(child, false, status)) return status == 0;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    children_.push_back(std::move(child));
    return true;
}

// Reaps the child if it has ended and turns its end into one number: exit status 3 gives 3, death
// by signal 9 gives 128 + 9 = 137, success gives 0. With block false a running child returns false
// at once.
bool XdgUrlOpener::ended(const Child& child, bool block, int& status) {
    int raw = 0;
    pid_t done;
    do {
        // With WNOHANG, 0 means still running. A wait interrupted by a signal says nothing about
        // the child, so it is repeated.
        done = waitpid(child.pid, &raw, block ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    status = 0;
    if (done == 0) return false;
    if (done < 0) return true;  // no such child any more: nothing to learn
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 0) return true;
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    Log::warning(failurePrefix(child.url) + command_ +
                 (WIFEXITED(raw) ? " exited with status " + std::to_string(WEXITSTATUS(raw))
                                 : " ended by signal " + std::to_string(WTERMSIG(raw))));
    return true;
}

void XdgUrlOpener::reapFinished() {
    // The status is not needed here, as ended has already logged a failure; returning true drops
    // the child, whose pid must not be waited for again.
    std::erase_if(children_, [this](const Child& c) {
        int status = 0;
        return ended(c, false, status);
    });
}

void XdgUrlOpener::waitAll() {
    std::erase_if(children_, [this](const Child& c) {
        int status = 0;
        return ended(c, true, status);
    });
}

}  // namespace ws
