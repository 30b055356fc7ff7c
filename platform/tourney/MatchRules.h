#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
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
        if (auto found = index_.find(name); found != index_.end()) {
            entries_[found->second].second = std::move(value);
            return;
        }
        index_.emplace(name, entries_.size());
        entries_.emplace_back(std::move(name), std::move(value));
    }
    // Null when the table has no such rule.
    const RuleValue* find(std::string_view name) const {
        auto found = index_.find(std::string(name));
        return found == index_.end() ? nullptr : &entries_[found->second].second;
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::vector<Entry>& entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const MatchRules&) const = default;

private:
    std::vector<Entry> entries_;
    // Positions by name, so a file's worth of rules reads in linear time.
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace platform
