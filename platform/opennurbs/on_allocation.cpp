// The arrays' storage and the test hook that refuses one allocation.
#include "platform/opennurbs/on_allocation.h"

#include <cstdlib>

#include "platform/refused_allocation.h"

namespace {

RefusedAllocation refusal;

}  // namespace

namespace on_internal {

void* AllocateBlock(std::size_t bytes) {
  return refusal.Refused() ? nullptr : std::malloc(bytes);
}

void* GrowBlock(void* block, std::size_t bytes) {
  return refusal.Refused() ? nullptr : std::realloc(block, bytes);
}

}  // namespace on_internal

void KvFailArrayAllocationForTesting(int n) {
  refusal.RefuseAt(n);
}

int KvArrayAllocationsForTesting() {
  return refusal.Made();
}
