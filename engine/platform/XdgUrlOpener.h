#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace ws {

// Opens links on the Linux desktop by running `xdg-open <url>` directly, with an
// argument vector: no shell ever sees the link, so nothing in it is run.
//
// The opener does not wait for the browser: it gives the command a short grace
// period to fail (xdg-open fails fast when nothing handles the link), and reports
// a run that fails later when it next opens a link or is asked to reap.
// Each failure writes one warning line.
class XdgUrlOpener : public UrlOpener {
public:
    explicit XdgUrlOpener(std::string command = "xdg-open", double graceSeconds = 0.3);
    ~XdgUrlOpener() override;
    XdgUrlOpener(const XdgUrlOpener&) = delete;
    XdgUrlOpener& operator=(const XdgUrlOpener&) = delete;

    // False when the command could not be started, failed within the grace period,
    // or the link is not one (empty, or starting with '-', which would read as an option).
    bool openUrl(const std::string& url) override;

    // Logs the runs that have ended in failure since the last look; never waits.
    void reapFinished();
    // Waits for every run still going and logs their failures.
    void waitAll();
    size_t running() const { return children_.size(); }

private:
    struct Child {
        pid_t pid;
        std::string url;
    };
    // True when the child has ended; a failure is logged and leaves a non-zero status.
    bool ended(const Child& child, bool block, int& status);

    std::string command_;
    double graceSeconds_;
    std::vector<Child> children_;
};

}  // namespace ws
