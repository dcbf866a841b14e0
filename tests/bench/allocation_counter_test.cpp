// The benchmarks' allocation counter sees every allocation, not only operator new's.
#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <memory>

#include "bench/support/allocation_counter.h"

namespace {

// Allocations are kept where the optimiser cannot see them go: clang elides a new and its delete,
// or a malloc and its free, that it can prove unobserved, and the counter would see nothing.
void* volatile escaped = nullptr;

TEST(AllocationCounter, CountsOperatorNewAndTheMallocFamilyAndBullet) {
    {
        const bench::AllocationScope scope;
        auto kept = std::make_unique<int>(7);
        escaped = kept.get();
        EXPECT_GE(scope.count(), 1u) << "operator new";
    }
#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer build keeps its own allocator and counts operator new only.
    struct Case {
        const char* what;
        void* (*allocate)();
    };
    const Case cases[] = {
        {"malloc", [] { return std::malloc(64); }},
        {"calloc", [] { return std::calloc(8, 8); }},
        {"realloc of nothing", [] { return std::realloc(nullptr, 64); }},
        {"aligned_alloc", [] { return std::aligned_alloc(64, 128); }},
    };
    for (const Case& c : cases) {
        const bench::AllocationScope scope;
        escaped = c.allocate();
        EXPECT_EQ(scope.count(), 1u) << c.what;
        std::free(escaped);
    }
    const bench::AllocationScope bullet;
    escaped = btAlignedAlloc(256, 16);
    EXPECT_GE(bullet.count(), 1u) << "Bullet's own allocator goes through malloc";
    btAlignedFree(escaped);
#endif
}

}  // namespace
