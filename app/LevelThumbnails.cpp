/*
 * Finds or draws one cached picture per level, a small piece on each call of step. The first calls
 * look at the levels in turn, handing good pictures over and queueing the others in missing_.
 * Later calls, when making is allowed, start one child run of the game at a time and poll it
 * without blocking. A finished picture is moved from the "work" folder to its keyed name, so the
 * cache receives only files that passed readable(). child_ above zero means a run is in progress,
 * and childLevel_ says for which level.
 */
#include "app/LevelThumbnails.h"

#include "app/RendererStamp.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "game/state/LevelPictures.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#define WS_THUMBNAIL_RUNS 1
#endif

namespace ws {
namespace fs = std::filesystem;

namespace {
// What a picture is of beyond the level's files: change it when the view or the size changes.
constexpr const char* kPictureRecipe = "start view at 5 s, high quality, no UI, 256x144, v1";
// Passed to the drawing run as --at; it has to agree with the "5 s" in kPictureRecipe, because the
// key is made from the recipe and not from this value.
constexpr const char* kAt = "5";

void mix(std::uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;  // 64-bit FNV-1a
    }
    h ^= 0xff;  // a file boundary, so moving bytes between files changes the key
    h *= 1099511628211ull;
}

// A missing or unreadable file gives an empty string, so key() still returns a name, and that name
// changes once the file has content.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

std::string levelName(int level) { return "Level" + std::to_string(level); }
}  // namespace

LevelThumbnails::LevelThumbnails(Config config) : config_(std::move(config)) {}

LevelThumbnails::~LevelThumbnails() {
#ifdef WS_THUMBNAIL_RUNS
    // The child is waited for after the signal, which leaves no zombie and makes sure that nothing
    // is still writing into the work folder when it is removed.
    if (child_ > 0) {
        kill(child_, SIGTERM);
        waitpid(child_, nullptr, 0);
        std::error_code ec;
        fs::remove_all(config_.cacheDir / "work", ec);
    }
#endif
}

std::string LevelThumbnails::thisRenderer() { return WS_RENDERER_STAMP; }

std::string LevelThumbnails::key(int level) const {
    std::uint64_t h = 14695981039346656037ull;
    mix(h, kPictureRecipe);
    mix(h, config_.renderer);
    mix(h, readAll(config_.contentDir / "scenes" / (levelName(level) + "_1.json")));
    mix(h, readAll(config_.contentDir / "terrain" / (levelName(level) + ".png")));
    // 16 hex digits and the terminating null; %016llx pads with zeros, so names have a constant
    // length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    return hex;
}

fs::path LevelThumbnails::file(int level) const {
    // key() reads both level files from disk on each call, so look() keeps the result instead of
    // asking again.
    return config_.cacheDir / (levelName(level) + "-" + key(level) + ".png");
}

bool LevelThumbnails::readable(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    auto img = Image::tryLoadPng(file.string());
    return img && img->width() == kWidth && img->height() == kHeight;
}

bool LevelThumbnails::done() const { return next_ > config_.levelCount && missing_.empty() && child_ < 0; }

void LevelThumbnails::step(LevelPictures& pictures, bool make) {
    // next_ is 1 only on the first call, so the cache folder exists before look() lists it.
    if (next_ == 1) {
        std::error_code ec;
        fs::create_directories(config_.cacheDir, ec);
    }
    if (next_ <= config_.levelCount) {
        look(next_++, pictures);
        return;
    }
    if (!make) return;
#ifdef WS_THUMBNAIL_RUNS
    if (child_ > 0) {
        int status = 0;
        // WNOHANG returns 0 while the child is still drawing, and then this frame has nothing to
        // do. A negative result means the child cannot be waited for, which counts as a failed
        // drawing.
        const pid_t r = waitpid(child_, &status, WNOHANG);
        if (r == child_) finishMaking(WIFEXITED(status) && WEXITSTATUS(status) == 0, pictures);
        if (r < 0) finishMaking(false, pictures);
        return;
    }
#endif
    if (!missing_.empty() && !config_.program.empty()) {
        const int level = missing_.front();
        // The level leaves the queue before its run starts, so a level that fails is not tried
        // again by this object.
        missing_.erase(missing_.begin());
        startMaking(level);
    } else {
        // With no program to run, the queue is emptied so that done() can become true.
        missing_.clear();
    }
}

void LevelThumbnails::look(int level, LevelPictures& pictures) {
    const fs::path want = file(level);
    std::error_code ec;
    // Pictures of the level as it was before, and anything damaged, go.
    const std::string prefix = levelName(level) + "-";
    // The hyphen in the prefix keeps levels apart: "Level1-" matches Level 1's files but not
    // "Level10-" followed by a key.
    for (auto it = fs::directory_iterator(config_.cacheDir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) == 0 && it->path() != want) fs::remove(it->path(), ec);
    }
    if (readable(want)) {
        pictures.set(level, want.string());
        return;
    }
    if (fs::exists(want, ec)) {
        Log::warning("Level picture " + want.string() + " cannot be read; it is drawn again");
        fs::remove(want, ec);
    }
    missing_.push_back(level);
}

void LevelThumbnails::startMaking(int level) {
#ifdef WS_THUMBNAIL_RUNS
    std::error_code ec;
    const fs::path work = config_.cacheDir / "work";
    fs::remove_all(work, ec);
    fs::create_directories(work, ec);
    // Without a work folder there is nowhere to draw to; child_ stays -1 and the next step goes on
    // to the next level.
    if (ec) return;
    childLevel_ = level;
    // The drawing run gets a data folder of its own: it must not touch the player's progress.
    const std::string content = config_.contentDir.string(), levelArg = std::to_string(level),
                      shot = (work / "picture.png").string(), data = (work / "data").string(),
                      size = std::to_string(kWidth) + "x" + std::to_string(kHeight), program = config_.program.string();
    std::vector<std::string> args = {program, "--content", content, "--level", levelArg, "--no-ui", "--quality", "high",
                                     "--screenshot", shot, "--at", kAt, "--resolution", size, "--data-dir", data,
                                     "--log-level", "error"};
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    // posix_spawn needs the null entry at the end.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // No window on the player's screen, no sound: the offscreen driver, the silent device.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // Inherited values of the two variables are dropped, so the ones added below are the only
        // ones the child sees.
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0) env.push_back(v);
    }
    env.emplace_back("SDL_VIDEODRIVER=offscreen");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The child's standard output (1) and error (2) are discarded and do not mix with the game's
    // own.
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // posix_spawn returns the error number itself and does not report through errno.
    const int err = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (err != 0) {
        Log::warning("Level pictures cannot be drawn: " + program + " did not start");
        // The other levels would use the same program, so the whole queue is given up.
        missing_.clear();
        return;
    }
    setpriority(PRIO_PROCESS, static_cast<id_t>(pid), 10);  // the menu the player sees comes first
    child_ = pid;
#else
    (void)level;
#endif
}

void LevelThumbnails::finishMaking(bool ok, LevelPictures& pictures) {
    // Cleared before anything can fail, so that step() is free to start the next level.
    child_ = -1;
    const fs::path work = config_.cacheDir / "work";
    const fs::path drawn = work / "picture.png";
    std::error_code ec;
    if (ok && readable(drawn)) {
        const fs::path want = file(childLevel_);
        // Both paths lie under the cache folder, so the rename moves the finished file in one step
        // and the final name never shows a half-written picture.
        fs::rename(drawn, want, ec);
        if (!ec) pictures.set(childLevel_, want.string());
    } else {
        Log::warning("Level " + std::to_string(childLevel_) + "'s picture could not be drawn; its tile stays plain");
    }
    fs::remove_all(work, ec);
}

}  // namespace ws
