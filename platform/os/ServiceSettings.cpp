/*
 * Reads the service settings from a JSON file, checks them and holds the set the program uses.
 * load() fetches the text and passes it to parse(), which pulls each field through a Reader and
 * throws ServiceSettingsError at the first bad one. Neither changes the installed settings: the
 * caller hands the result to install(), and current() gives default-constructed settings until
 * then.
 */
#include "platform/os/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/AtomicFile.h"

namespace platform {

namespace {

using nlohmann::json;

// Fetches one checked field at a time. `name` is the key looked up in `parent`, while `field` is
// the dotted path shown in messages, such as "keys" and "metrics.keys". Messages name the field
// but leave out its value, which may be a key.
class Reader {
public:
    explicit Reader(const std::string& origin) : origin_(origin) {}

    [[noreturn]] void fail(const std::string& what) const {
        throw ServiceSettingsError("service settings " + origin_ + ": " + what);
    }

    // The result refers into the parsed document, so it is valid only while that document lives.
    const json& object(const json& parent, const std::string& name, const std::string& field) const {
        auto it = parent.find(name);
        if (it == parent.end()) fail("missing field '" + field + "'");
        if (!it->is_object()) fail("field '" + field + "' must be an object");
        return *it;
    }

    std::string text(const json& parent, const std::string& name, const std::string& field) const {
        auto it = parent.find(name);
        if (it == parent.end()) fail("missing field '" + field + "'");
        if (!it->is_string()) fail("field '" + field + "' must be text");
        return it->get<std::string>();
    }

    std::string webAddress(const json& parent, const std::string& name, const std::string& field) const {
        std::string value = text(parent, name, field);
        if (value.rfind("https://", 0) != 0 && value.rfind("http://", 0) != 0)
            fail("field '" + field + "' must be an http:// or https:// address");
        return value;
    }

    // A host name, optionally with ":port": nothing that could add a scheme, a path, a query or
    // user credentials to the addresses built on it.
    std::string host(const json& parent, const std::string& name, const std::string& field) const {
        std::string value = text(parent, name, field);
        const size_t colon = value.find(':');
        // Without a colon the position is npos and substr takes the whole text. "localhost:8080"
        // splits into "localhost" and "8080"; a second colon would land in the port and fail the
        // digit test.
        const std::string_view hostName = std::string_view(value).substr(0, colon);
        const std::string_view port =
            colon == std::string::npos ? std::string_view() : std::string_view(value).substr(colon + 1);
        const bool hostOk = !hostName.empty() && std::all_of(hostName.begin(), hostName.end(), [](char c) {
            // The cast matters because isalnum is undefined for negative char values, which
            // non-ASCII bytes can be.
            return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
        });
        // No colon means no port and is fine; a colon must be followed by one to five digits, so
        // "localhost:" is refused.
        const bool portOk =
            colon == std::string::npos ||
            (!port.empty() && port.size() <= 5 && std::all_of(port.begin(), port.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }));
        if (!hostOk || !portOk) fail("field '" + field + "' must be a host name, optionally with :port");
        return value;
    }

    // An object of text members, one per product.
    std::map<std::string, std::string> perProduct(const json& parent, const std::string& name,
                                                  const std::string& field) const {
        std::map<std::string, std::string> out;
        // An empty object is accepted and gives an empty table.
        for (const auto& [product, value] : object(parent, name, field).items()) {
            if (!value.is_string()) fail("field '" + field + "." + product + "' must be text");
            out[product] = value.get<std::string>();
        }
        return out;
    }

    // An absent switch counts as on, but a present one must be a boolean: null or "false" in
    // quotes is an error, not the default.
    bool toggle(const json& parent, const std::string& name, const std::string& field) const {
        auto it = parent.find(name);
        if (it == parent.end()) return true;
        if (!it->is_boolean()) fail("field '" + field + "' must be true or false");
        return it->get<bool>();
    }

private:
    std::string origin_;
};

}  // namespace

namespace {
// An unknown product gives empty text, the same answer as a product listed with an empty value.
// Using find rather than operator[] keeps the lookup from adding entries.
std::string lookUp(const std::map<std::string, std::string>& table, const std::string& product) {
    auto it = table.find(product);
    return it == table.end() ? std::string() : it->second;
}
}  // namespace

std::string ServiceSettings::metricsKey(const std::string& product) const {
    return lookUp(metricsKeys, product);
}

std::string ServiceSettings::socialAppId(const std::string& product) const {
    return lookUp(socialAppIds, product);
}

// Read errors are rethrown as ServiceSettingsError, and an empty optional means there is no file,
// so callers have one exception type to handle for both. The file's folder goes along to parse()
// as the base for relative paths.
ServiceSettings ServiceSettings::load(const std::filesystem::path& file) {
    std::optional<std::string> text;
    try {
        text = engine::AtomicFile::read(file);
    } catch (const std::exception& e) {
        throw ServiceSettingsError("service settings " + file.string() + " cannot be read: " + e.what());
    }
    if (!text) throw ServiceSettingsError("service settings file not found: " + file.string());
    return parse(*text, file.string(), file.parent_path());
}

ServiceSettings ServiceSettings::parse(const std::string& text, const std::string& origin,
                                       const std::filesystem::path& folder) {
    Reader r(origin);
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // The parser's own message quotes the text around the error, which may be a key.
        r.fail("not valid JSON (near byte " + std::to_string(e.byte) + ")");
    }
    if (!root.is_object()) r.fail("the file must hold one JSON object");

    // Filled locally and returned only once every check has passed, so a bad file never yields
    // half-read settings.
    ServiceSettings s;
    s.metricsKeys = r.perProduct(r.object(root, "metrics", "metrics"), "keys", "metrics.keys");
    s.socialAppIds = r.perProduct(r.object(root, "social", "social"), "appIds", "social.appIds");

    const json& newsletter = r.object(root, "newsletter", "newsletter");
    s.newsletterEndpoint = r.webAddress(newsletter, "endpoint", "newsletter.endpoint");
    s.mailingListId = r.text(newsletter, "mailingListId", "newsletter.mailingListId");

    s.contentBaseUrl = r.webAddress(r.object(root, "content", "content"), "baseUrl", "content.baseUrl");

    const json& api = r.object(root, "api", "api");
    s.apiHost = r.host(api, "host", "api.host");
    s.imageHost = r.host(api, "imageHost", "api.imageHost");
    s.websiteHost = r.host(api, "websiteHost", "api.websiteHost");

    std::filesystem::path remote =
        r.text(r.object(root, "remoteConfig", "remoteConfig"), "file", "remoteConfig.file");
    if (remote.empty()) r.fail("field 'remoteConfig.file' must not be empty");
    // With folder "/opt/game", "remote.json" becomes "/opt/game/remote.json"; an absolute path is
    // kept as it is.
    s.remoteConfigFile = remote.is_absolute() ? remote : folder / remote;

    // The block is optional, and without it the three switches keep the struct's own initial
    // values. With {"backend": false}, backend is turned off and the other two are set to true.
    if (auto it = root.find("analytics"); it != root.end()) {
        if (!it->is_object()) r.fail("field 'analytics' must be an object");
        s.writeBackendEvents = r.toggle(*it, "backend", "analytics.backend");
        s.writeMetricsEvents = r.toggle(*it, "metrics", "analytics.metrics");
        s.writeEngineEvents = r.toggle(*it, "engine", "analytics.engine");
    }
    return s;
}

namespace {
ServiceSettings& installedSettings() {
    static ServiceSettings settings;
    return settings;
}
}  // namespace

const ServiceSettings& ServiceSettings::current() { return installedSettings(); }

// Assigns into the same object, so a reference from current() stays valid and sees the new values;
// references to strings or table entries inside it may not survive.
void ServiceSettings::install(ServiceSettings settings) { installedSettings() = std::move(settings); }

}  // namespace platform
