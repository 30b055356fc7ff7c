#pragma once

#include <string>
#include <string_view>

namespace platform {

// Which links the app may hand to the desktop's opener: web pages only. Everything else (file:,
// javascript:, a custom scheme that starts another program) is refused, as is any link with a
// space or a control character, which a well-formed link never holds and which could split it
// into something other than what was checked.
class UrlPolicy {
public:
    struct Verdict {
        bool allowed = false;
        // Why a link was refused, fit for the log: it names the scheme, never the whole link,
        // since a link may carry tokens or an e-mail address in its query.
        std::string reason;
    };

    // "http:" or "https:" in any letter case, then "//" and a host.
    static Verdict check(std::string_view url);

    // The scheme in lower case ("https"), or empty text when the link does not start with a
    // well-formed one. At most 16 characters are kept, so a stray secret cannot fill the log.
    static std::string schemeOf(std::string_view url);
};

}  // namespace platform
