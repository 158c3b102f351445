/*
 * Lets work pause for a time: a coroutine awaits a small struct, which writes the requested delay
 * into the coroutine's promise and suspends, leaving the request there for whoever resumes the
 * handle. The owning wrapper can be moved but not copied, so a single owner destroys the coroutine
 * frame.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace ws {

// A waiting routine: a coroutine that can `co_await Wait{seconds}` (scaled time)
// or `co_await WaitRealtime{seconds}`. Started with Component::startRoutine; it
// ends when it returns or when its component is destroyed.
class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;
        bool realtime = false;
        bool pending = false;  // a wait was requested since the last resume
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Nothing of the body runs until the first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame, and so the stored error, readable until
        // the handle is destroyed.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // The exception is kept rather than passed on, so the code that resumes has to look at the
        // stored error.
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands ownership to the caller, who must then destroy the handle; the destructor finds it
    // empty.
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

struct Wait {
    double seconds;
    // Suspends even for zero seconds, so each await gives up control at least once.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().realtime = false;
        h.promise().pending = true;
    }
    void await_resume() const noexcept {}
};

struct WaitRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitSeconds = seconds;
        h.promise().realtime = true;
        h.promise().pending = true;
    }
    void await_resume() const noexcept {}
};

}  // namespace ws
