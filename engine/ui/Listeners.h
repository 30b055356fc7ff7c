#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

// The callbacks of a UI event. A listener that throws is logged and the others still run;
// listeners added or removed while the event runs take effect from the next one.
template <class... Args>
class Listeners {
public:
    using Id = std::uint64_t;

    Id add(std::function<void(Args...)> listener) {
        Id id = nextId_++;
        entries_.push_back({id, std::move(listener)});
        return id;
    }
    // False when no listener has that id (already removed, or never added).
    bool remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    void clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void invoke(const std::string& where, Args... args) const {
        auto copy = entries_;
        for (const auto& e : copy) {
            if (!e.call) continue;
            try {
                e.call(args...);
            } catch (...) {
                Log::exception(std::current_exception(), where);
            }
        }
    }

private:
    struct Entry {
        Id id;
        std::function<void(Args...)> call;
    };
    std::vector<Entry> entries_;
    Id nextId_ = 1;
};

}  // namespace engine
