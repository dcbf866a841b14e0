#pragma once

#include <cstdint>

namespace bench {

/// Heap allocations made by this process so far. Linking the counter
/// library replaces the global operator new to count them.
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
