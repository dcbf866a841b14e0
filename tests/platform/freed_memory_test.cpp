#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/freed_memory.h"

namespace platform {
namespace {

// Only glibc's own allocator is asked about; the sanitizers bring their own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
constexpr std::size_t megabyte = 1024 * 1024;

/// A block written all through, so the allocator cannot leave it out.
void* written_block(std::size_t bytes) {
    void* block = std::malloc(bytes);
    std::memset(block, 1, bytes);
    asm volatile("" : : "g"(block) : "memory");
    return block;
}

TEST(FreedMemory, ALargeBlockFreedAfterABiggerOneStillGoesBackToTheSystem) {
    return_freed_blocks_promptly();
    // Freeing a big block is what makes glibc keep every smaller one resident, left to itself.
    std::free(written_block(8 * megabyte));
    const std::size_t mapped_before = mallinfo2().hblkhd;
    void* block = written_block(megabyte);
    EXPECT_GE(mallinfo2().hblkhd - mapped_before, megabyte) << "the block has a mapping of its own, unmapped when freed";
    std::free(block);
}
#else
TEST(FreedMemory, ALargeBlockFreedAfterABiggerOneStillGoesBackToTheSystem) { GTEST_SKIP() << "glibc's own allocator only"; }
#endif

}  // namespace
}  // namespace platform
