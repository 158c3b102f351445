#pragma once
#include <sys/types.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace ws::test {

// Root ignores file permissions, so read-only cases would not fail as they do for
// players. While alive, runs the process as "nobody" owning the given tree.
class Unprivileged {
public:
    explicit Unprivileged(const std::filesystem::path& tree) {
        if (::geteuid() != 0) return;
        own(tree);
        for (auto& entry : std::filesystem::recursive_directory_iterator(tree)) own(entry.path());
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) throw std::runtime_error("cannot drop root");
        dropped_ = true;
    }
    ~Unprivileged() {
        if (!dropped_) return;
        if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    static void own(const std::filesystem::path& p) {
        if (::lchown(p.c_str(), kNobody, kNobody) != 0) throw std::runtime_error("cannot chown " + p.string());
    }
    bool dropped_ = false;
};

}  // namespace ws::test
