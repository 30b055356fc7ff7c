#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class SequenceRunner;

// A step sequence: a coroutine that the engine advances once per frame. It is lazy:
// nothing runs until it is started on a component (Component::startSequence) or awaited
// from another sequence, which then resumes in the same frame this one ends.
class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceRunner* runner = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a nested sequence runs its first step at once; an exception that escapes
    // it is rethrown in the awaiting sequence.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. Each suspends until at least the next frame, except waitUntil with a
// condition that already holds.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes on the first frame at or past the target scene time; co_await gives the
// overshoot in seconds (zero or a fraction of a frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h);
    float await_resume() const noexcept;
    SequenceRunner* runner = nullptr;
};

// Like WaitSeconds, on unscaled time: it ignores the time scale.
struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// A condition that throws throws in the waiting sequence, where it can be caught.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const;
    SequenceRunner* runner = nullptr;
};

inline NextFrame nextFrame() { return {}; }
inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline WaitRealSeconds waitRealSeconds(float seconds) { return WaitRealSeconds{seconds}; }
inline WaitUntil waitUntil(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }

}  // namespace engine
