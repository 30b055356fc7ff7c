#include "engine/net/WebForm.h"

namespace engine {

std::string WebForm::encodeComponent(const std::string& text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' ||
                     c == '-' || c == '.' || c == '_';
        if (plain) {
            out.push_back(char(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(digits[c >> 4]);
            out.push_back(digits[c & 15]);
        }
    }
    return out;
}

std::string WebForm::encoded() const {
    std::string out;
    for (const auto& field : fields_) {
        if (!out.empty()) out.push_back('&');
        out += encodeComponent(field.name);
        out.push_back('=');
        out += encodeComponent(field.value);
    }
    return out;
}

}  // namespace engine
