#include "platform/os/UrlPolicy.h"

#include <gtest/gtest.h>

using platform::UrlPolicy;

TEST(UrlPolicyTest, OnlyWebLinksWithAHostAndNoSpacesOrControlsPass) {
    struct Case {
        std::string url;
        bool allowed;
        const char* reason;  // a fragment of the refusal
    };
    const Case cases[] = {
        {"https://store.example.invalid/app?id=1", true, ""},
        {"http://example.invalid", true, ""},
        {"HTTPS://EXAMPLE.INVALID/", true, ""},
        {"hTtP://example.invalid/a#b", true, ""},
        {"https://example.invalid/?q=a;b&c=$(rm -rf ~)", false, "space"},
        {"https://example.invalid/?q=a;b&c=$(id)`id`'\"", true, ""},
        {"https://example.invalid/caf%C3%A9%20bar", true, ""},
        {"ftp://example.invalid/file", false, "scheme 'ftp'"},
        {"file:///etc/passwd", false, "scheme 'file'"},
        {"javascript:alert(1)", false, "scheme 'javascript'"},
        {"mailto:someone@example.invalid", false, "scheme 'mailto'"},
        {"market://details?id=x", false, "scheme 'market'"},
        {"httpx://example.invalid", false, "scheme 'httpx'"},
        {"https:example.invalid", false, "no host"},
        {"https:/example.invalid", false, "no host"},
        {"https://", false, "no host"},
        {"https:///etc/passwd", false, "no host"},
        {"//example.invalid/x", false, "no scheme"},
        {"-https://example.invalid", false, "no scheme"},
        {"example.invalid", false, "no scheme"},
        {"", false, "empty"},
        {" https://example.invalid", false, "space"},
        {"https://example.invalid/a b", false, "space"},
        {"https://example.invalid/\tx", false, "control"},
        {"https://example.invalid/\nx", false, "control"},
        {"https://example.invalid/\rx", false, "control"},
        {std::string("https://example.invalid/\0x", 26), false, "control"},
        {"https://example.invalid/\x7f", false, "control"},
    };
    for (const auto& c : cases) {
        auto v = UrlPolicy::check(c.url);
        EXPECT_EQ(v.allowed, c.allowed) << "'" << c.url << "'";
        if (!c.allowed) {
            EXPECT_NE(v.reason.find(c.reason), std::string::npos) << c.url << ": " << v.reason;
        }
    }
}

TEST(UrlPolicyTest, RefusalsNameTheSchemeButNeverTheRestOfTheLink) {
    auto v = UrlPolicy::check("ftp://user:hunter2@example.invalid/?token=abc");
    EXPECT_EQ(v.reason.find("hunter2"), std::string::npos) << v.reason;
    EXPECT_EQ(v.reason.find("token"), std::string::npos) << v.reason;
    EXPECT_EQ(UrlPolicy::schemeOf("averyveryverylongschemename:x"), "averyveryverylon");
    EXPECT_EQ(UrlPolicy::schemeOf("HTTPS://x"), "https");
    EXPECT_EQ(UrlPolicy::schemeOf("no scheme here"), "");
}
