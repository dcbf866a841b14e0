#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made by this process so far, by operator new and by the C
/// library's malloc family alike (Bullet, SQLite): linking the counter library
/// replaces both to count them. The sanitizer build counts operator new only.
std::uint64_t allocations();

/// Counts the allocations made while it lives.
class AllocationScope {
public:
    AllocationScope() : start_(allocations()) {}
    std::uint64_t count() const { return allocations() - start_; }

private:
    std::uint64_t start_;
};

}  // namespace bench
