#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

// One property value of an analytics event. The back-ends differ in what they take (the mobile
// back-end drops booleans, and widens 32-bit numbers), so the value keeps the type it was given.
using AnalyticsValue = std::variant<bool, int32_t, int64_t, float, double, std::string>;

// The properties of one event: names unique, kept in the order they were added, which is the
// order every back-end receives them in.
class AnalyticsProperties {
public:
    using Entry = std::pair<std::string, AnalyticsValue>;

    AnalyticsProperties() = default;
    // Throws std::invalid_argument when a name is given twice.
    AnalyticsProperties(std::initializer_list<Entry> entries);

    // Appends; throws std::invalid_argument naming the property when the name is already there,
    // so a caller's slip is found in its first test rather than by a silent overwrite.
    void add(std::string name, AnalyticsValue value);
    bool contains(std::string_view name) const;

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

}  // namespace app
