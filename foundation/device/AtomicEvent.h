#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace foundation {

// A class-wide event whose handlers may be added and removed from any thread. The handler list
// is never changed in place: each change builds a new list and swaps it in with a
// compare-and-swap, so an invoke that is running keeps the list it started with.
template <class... Args>
class AtomicEvent {
public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler for remove(); 0 is never handed out.
    using Token = uint64_t;

    Token add(Handler handler) {
        const Token token = next_.fetch_add(1, std::memory_order_relaxed);
        change([&](List& list) { list.push_back({token, handler}); });
        return token;
    }

    // False when no handler has that token (already removed, or never added).
    bool remove(Token token) {
        bool found = false;
        change([&](List& list) {
            found = false;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->token == token) {
                    list.erase(it);
                    found = true;
                    break;
                }
        });
        return found;
    }

    void invoke(Args... args) const {
        const auto list = handlers_.load();
        if (!list) return;
        for (const auto& entry : *list) entry.handler(args...);
    }

    size_t count() const {
        const auto list = handlers_.load();
        return list ? list->size() : 0;
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    using List = std::vector<Entry>;

    template <class Edit>
    void change(Edit edit) {
        std::shared_ptr<const List> current = handlers_.load();
        for (;;) {
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            edit(*next);
            if (handlers_.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next))))
                return;
        }
    }

    std::atomic<std::shared_ptr<const List>> handlers_;
    std::atomic<Token> next_{1};
};

}  // namespace foundation
