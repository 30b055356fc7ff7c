/*
 * Hands out ids counting up from 1, as 0 means an empty Ref.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object()
    : life_(std::make_shared<Life>(Life{nextId.fetch_add(1, std::memory_order_relaxed), true})) {}

}  // namespace engine
