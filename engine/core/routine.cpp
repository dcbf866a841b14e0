/*
 * Runs coroutines as timed routines on top of pooled frames. Starting one takes its handle out of
 * the Routine, runs it to its first co_await and leaves it in routines_. Each co_await records in
 * the promise what ends the wait, and resume_due compares that with the clock once per pass.
 * Stopping only sets a flag; frames of listed routines are destroyed at the end of a pass or with
 * the scheduler.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/clock.h"
#include "engine/core/object.h"

namespace engine {

namespace {

// Clocks add frame times in double precision; a wait of exactly n frames must not slip a frame.
constexpr double wait_tolerance = 1e-9;

/// Free lists of routine frames in 64-byte size classes. Frames larger than
/// the biggest class come from the heap. Only the main thread starts routines.
class FramePool {
public:
    static constexpr std::size_t class_size = 64;
    static constexpr std::size_t class_count = 32;

    void* allocate(std::size_t size) {
        const std::size_t size_class = class_of(size);
        if (size_class >= class_count) return ::operator new(size);
        FreeFrame*& head = free_[size_class];
        // Allocates the full size of the class, not the size asked for, because the block may
        // later be reused for any frame of that class.
        if (head == nullptr) return ::operator new((size_class + 1) * class_size);
        FreeFrame* frame = head;
        head = frame->next;
        return frame;
    }

    void release(void* memory, std::size_t size) {
        const std::size_t size_class = class_of(size);
        if (size_class >= class_count) {
            ::operator delete(memory);
            return;
        }
        // A free block stores the list link in its own memory, so the lists need no storage beyond
        // their heads.
        auto* frame = static_cast<FreeFrame*>(memory);
        frame->next = free_[size_class];
        free_[size_class] = frame;
    }

    ~FramePool() {
        for (FreeFrame* head : free_) {
            while (head != nullptr) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
    }

private:
    struct FreeFrame {
        FreeFrame* next;
    };
    // Rounds up to whole blocks, counting from 0: 64 bytes give class 0, 65 give class 1, 2048
    // give class 31, and 2049 give class 32, which goes to the heap. The size must not be 0, or
    // the subtraction wraps around.
    static std::size_t class_of(std::size_t size) { return (size + class_size - 1) / class_size - 1; }

    std::array<FreeFrame*, class_count> free_{};
};

FramePool& frame_pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return frame_pool().allocate(size); }

void Routine::promise_type::operator delete(void* frame, std::size_t size) { frame_pool().release(frame, size); }

// Records the wait and returns nothing, so control goes back to whoever resumed the routine.
void Routine::promise_type::Awaiter::await_suspend(std::coroutine_handle<>) noexcept {
    const Clock& clock = promise.scheduler->clock_;
    promise.wait_kind = wait.kind;
    promise.wait_frame = clock.frame_count();
    switch (wait.kind) {
        case Wait::Kind::scaled_seconds: promise.wait_until = clock.time() + wait.seconds; break;
        case Wait::Kind::real_seconds: promise.wait_until = clock.real_time() + wait.seconds; break;
        case Wait::Kind::next_frame: promise.wait_until = 0.0; break;
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Gives up ownership: the caller must now destroy the frame, and this Routine's destructor leaves
// it alone.
std::coroutine_handle<Routine::promise_type> Routine::release() {
    auto handle = handle_;
    handle_ = {};
    return handle;
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : clock_(clock) {
    // Room for a busy scene's routines, so the list does not grow during play.
    routines_.reserve(512);
    ended_.reserve(512);
}

RoutineScheduler::~RoutineScheduler() {
    for (Handle handle : routines_) handle.destroy();
}

RoutineHandle RoutineScheduler::start(ObjectRef host, Routine routine) {
    Handle handle = routine.release();
    if (!handle) return {};
    Routine::promise_type& promise = handle.promise();
    promise.scheduler = this;
    promise.host = host;
    promise.id = next_id_++;
    const RoutineHandle result{promise.id};
    // The handle returned for such a routine still tests true, but running() gives false for it.
    if (!host || !host->active_in_hierarchy()) {
        // An inactive object cannot host a routine: it ends before it begins.
        handle.destroy();
        return result;
    }
    // Listed before its first part runs, so the routine can already be found and stopped from
    // inside that part.
    routines_.push_back(handle);
    resume(handle);
    return result;
}

// Only marks the routine, since it may be the one running now and its frame must not be destroyed
// under it. An empty handle matches nothing, as ids start at 1.
void RoutineScheduler::stop(RoutineHandle routine) {
    for (Handle handle : routines_) {
        if (handle.promise().id == routine.id) handle.promise().stopped = true;
    }
}

void RoutineScheduler::stop_all(ObjectRef host) {
    for (Handle handle : routines_) {
        if (handle.promise().host == host) handle.promise().stopped = true;
    }
}

bool RoutineScheduler::running(RoutineHandle routine) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](Handle handle) {
        return handle.promise().id == routine.id && !handle.done() && !should_end(handle.promise());
    });
}

std::size_t RoutineScheduler::running_count() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](Handle handle) {
        return !handle.done() && !should_end(handle.promise());
    }));
}

bool RoutineScheduler::due(const Routine::promise_type& promise) const {
    // A wait of zero seconds begun in frame 10 therefore ends in frame 11 at the earliest.
    if (clock_.frame_count() <= promise.wait_frame) return false;
    switch (promise.wait_kind) {
        // Ten frames of 0.1 add up to 0.9999999999999999 in doubles; without the tolerance, a
        // one-second wait begun at 0 would take an eleventh.
        case Wait::Kind::scaled_seconds: return clock_.time() + wait_tolerance >= promise.wait_until;
        case Wait::Kind::real_seconds: return clock_.real_time() + wait_tolerance >= promise.wait_until;
        case Wait::Kind::next_frame: return true;
    }
    return true;
}

bool RoutineScheduler::should_end(const Routine::promise_type& promise) const {
    if (promise.stopped) return true;
    Object* host = promise.host.get();
    return host == nullptr || host->destroy_pending() || !host->active_in_hierarchy();
}

// Runs the routine to its next co_await or its end. On an exception the frame stays in routines_,
// marked as stopped, until a later pass removes it.
void RoutineScheduler::resume(Handle handle) {
    handle.resume();
    if (handle.promise().exception) {
        // A routine that throws ends; the error belongs to whoever runs the frame.
        std::exception_ptr error = handle.promise().exception;
        handle.promise().exception = nullptr;
        handle.promise().stopped = true;
        std::rethrow_exception(error);
    }
}

void RoutineScheduler::resume_due() {
    // Routines started during this pass ran their first part already; they wait for later frames.
    const std::size_t count = routines_.size();
    // Goes by index because a resumed routine may start another, and the push_back can move the
    // list's storage and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        Handle handle = routines_[i];
        if (handle.done() || should_end(handle.promise()) || !due(handle.promise())) continue;
        resume(handle);
    }
    remove_finished();
}

void RoutineScheduler::remove_finished() {
    // Compact in place and destroy the frames afterwards: a frame's destructors may start or stop routines.
    std::size_t kept = 0;
    for (Handle handle : routines_) {
        if (handle.done() || should_end(handle.promise())) {
            ended_.push_back(handle);
        } else {
            // kept never passes the position being read, so no handle is overwritten before it has
            // been looked at.
            routines_[kept++] = handle;
        }
    }
    if (ended_.empty()) return;
    // Shrunk before any frame is destroyed, so that routines started by the destructors are
    // appended after the kept ones and not cut off.
    routines_.resize(kept);
    for (Handle handle : ended_) handle.destroy();
    ended_.clear();
}

}  // namespace engine
