/*
 * Decides whether a link may be opened: check() looks at the raw characters first, then takes the
 * scheme from schemeOf() and requires a host after it.
 */
#include "platform/os/UrlPolicy.h"

namespace platform {

namespace {

constexpr size_t maxLoggedScheme = 16;

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string UrlPolicy::schemeOf(std::string_view url) {
    size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) return {};
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        char c = url[i];
        // Characters past the kept 16 are still checked, so one bad character before the colon
        // makes the whole scheme empty.
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return {};
        if (scheme.size() < maxLoggedScheme) scheme.push_back(lower(c));
    }
    return scheme;
}

UrlPolicy::Verdict UrlPolicy::check(std::string_view url) {
    if (url.empty()) return {false, "the link is empty"};
    for (char c : url) {
        // Plain char may be signed; without the cast, bytes from 0x80 up could turn negative and
        // be refused as control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return {false, "the link holds a space or a control character"};
    }
    std::string scheme = schemeOf(url);
    if (scheme.empty()) return {false, "the link has no scheme"};
    if (scheme != "http" && scheme != "https")
        return {false, "the scheme '" + scheme + "' is not http or https"};
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/')
        return {false, "the " + scheme + " link has no host"};
    return {true, {}};
}

}  // namespace platform
