#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <vector>

#include "engine/core/handle.h"

namespace engine {

class Clock;
class RoutineScheduler;

/// What a timed routine waits for: `co_await wait_seconds(2.0)`.
struct Wait {
    enum class Kind { scaled_seconds, real_seconds, next_frame };
    Kind kind;
    double seconds;
};

/// Seconds of scaled game time; does not run out while the time scale is 0.
inline Wait wait_seconds(double seconds) { return {Wait::Kind::scaled_seconds, seconds}; }
/// Seconds of real time, whatever the time scale.
inline Wait wait_real_seconds(double seconds) { return {Wait::Kind::real_seconds, seconds}; }
/// Until the next frame's routine pass.
inline Wait next_frame() { return {Wait::Kind::next_frame, 0.0}; }

/// Names a started routine so its owner can stop it. Tests false when empty.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

/// The return type of a timed routine: a coroutine that co_awaits Waits.
/// It does nothing until it is started on a host object.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }

        struct Awaiter {
            promise_type& promise;
            Wait wait;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait wait) { return Awaiter{*this, wait}; }

        // Frames come from a pool, so starting routines in steady play does not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        RoutineScheduler* scheduler = nullptr;
        ObjectRef host;
        std::uint64_t id = 0;
        Wait::Kind wait_kind = Wait::Kind::next_frame;
        double wait_until = 0.0;        // on the clock of wait_kind
        std::uint64_t wait_frame = 0;   // a wait never ends in the frame it began in
        bool stopped = false;
        std::exception_ptr exception;
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

private:
    friend class RoutineScheduler;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> release();

    std::coroutine_handle<promise_type> handle_;
};

/// Runs every started routine: resumes those whose wait is over once per frame,
/// and ends those that were stopped or whose host is destroyed or inactive.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle start(ObjectRef host, Routine routine);
    void stop(RoutineHandle routine);
    void stop_all(ObjectRef host);
    bool running(RoutineHandle routine) const;
    std::size_t running_count() const;

    /// The routine pass of a frame.
    void resume_due();

private:
    using Handle = std::coroutine_handle<Routine::promise_type>;
    friend struct Routine::promise_type::Awaiter;

    bool due(const Routine::promise_type& promise) const;
    bool should_end(const Routine::promise_type& promise) const;
    void resume(Handle handle);
    void remove_finished();

    const Clock& clock_;
    std::vector<Handle> routines_;
    std::vector<Handle> ended_;
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
