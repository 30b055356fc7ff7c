#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The fields of an HTML form post, in the order they were added, sent as
// application/x-www-form-urlencoded.
class WebForm {
public:
    struct Field {
        std::string name;
        std::string value;
    };

    void add(std::string name, std::string value) { fields_.push_back({std::move(name), std::move(value)}); }
    const std::vector<Field>& fields() const { return fields_; }

    // name=value pairs joined by '&'. Letters, digits and "*-._" stay as they are, a space becomes
    // '+', every other byte (UTF-8 text byte by byte) becomes %XX, as browsers encode a form.
    std::string encoded() const;
    static std::string encodeComponent(const std::string& text);

private:
    std::vector<Field> fields_;
};

}  // namespace engine
