#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tourney/RuleValue.h"

namespace platform {

// The rule table of a match: names to values, in the order the match file lists them.
class MatchRules {
public:
    using Entry = std::pair<std::string, RuleValue>;

    // Replaces the value of a name already present, keeping its place.
    void set(std::string name, RuleValue value) {
        for (auto& entry : entries_)
            if (entry.first == name) {
                entry.second = std::move(value);
                return;
            }
        entries_.emplace_back(std::move(name), std::move(value));
    }
    // Null when the table has no such rule.
    const RuleValue* find(std::string_view name) const {
        for (const auto& entry : entries_)
            if (entry.first == name) return &entry.second;
        return nullptr;
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const MatchRules&) const = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace platform
