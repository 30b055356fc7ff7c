#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

// Reading the authored promotion records: a field may be left out (its default stands), but a
// field of the wrong type is a broken bundle, refused with the field's name rather than shown
// half-read.
namespace app::promojson {

inline const nlohmann::json* find(const nlohmann::json& record, const char* field) {
    auto it = record.find(field);
    return it == record.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] inline void refuse(const std::string& recordType, const char* field, const char* wanted) {
    throw std::invalid_argument(recordType + " field \"" + field + "\" is not " + wanted);
}

inline std::string text(const nlohmann::json& record, const std::string& type, const char* field) {
    const nlohmann::json* v = find(record, field);
    if (!v) return {};
    if (!v->is_string()) refuse(type, field, "text");
    return v->get<std::string>();
}

inline double number(const nlohmann::json& record, const std::string& type, const char* field, double def) {
    const nlohmann::json* v = find(record, field);
    if (!v) return def;
    if (!v->is_number()) refuse(type, field, "a number");
    return v->get<double>();
}

}  // namespace app::promojson
