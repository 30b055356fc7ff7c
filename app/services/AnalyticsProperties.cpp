/*
 * Keeps an event's properties in a plain list and refuses a repeated name; the list constructor
 * goes through add, so both ways in share that check.
 */
#include "app/services/AnalyticsProperties.h"

#include <algorithm>
#include <stdexcept>

namespace app {

AnalyticsProperties::AnalyticsProperties(std::initializer_list<Entry> entries) {
    for (const auto& [name, value] : entries) add(name, value);
}

void AnalyticsProperties::add(std::string name, AnalyticsValue value) {
    // Checked before the append, so a refused property leaves the list as it was.
    if (contains(name)) throw std::invalid_argument("analytics property '" + name + "' is given twice");
    entries_.emplace_back(std::move(name), std::move(value));
}

bool AnalyticsProperties::contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == name; });
}

}  // namespace app
