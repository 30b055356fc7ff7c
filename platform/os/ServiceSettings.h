#pragma once

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

namespace platform {

class ServiceSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keys, ids and addresses of the outside services, read from config/services.json.
// Several of them are secrets: nothing here is ever written to the log, and the loader's error
// texts name fields and positions, never values.
struct ServiceSettings {
    // Product-analytics API key per product, by the product's catalogue name ("Klondike").
    std::map<std::string, std::string> metricsKeys;
    // Social-SDK app id per product; a product may have none.
    std::map<std::string, std::string> socialAppIds;
    std::string mailingListId;
    // Where downloaded content (promotion strip, pictures) lives; http or https.
    std::string contentBaseUrl;
    // The full address the newsletter form is posted to; http or https.
    std::string newsletterEndpoint;
    // Host names (with an optional ":port") of the back-end API, its image host and the website.
    // Addresses to them are always built over https, so the file holds no scheme to get wrong.
    std::string apiHost;
    std::string imageHost;
    std::string websiteHost;
    // Relative paths in the file are taken from the settings file's folder.
    std::filesystem::path remoteConfigFile;
    // Whether each analytics stand-in writes its JSON-lines file; on unless the file says false.
    bool writeBackendEvents = true;
    bool writeMetricsEvents = true;
    bool writeEngineEvents = true;

    // The product's key or id, or empty text when the file has none for it.
    std::string metricsKey(const std::string& product) const;
    std::string socialAppId(const std::string& product) const;

    // Throws ServiceSettingsError: a missing or unreadable file, text that is not JSON (with the
    // byte position), a missing field or one of the wrong type (with the field's dotted name).
    static ServiceSettings load(const std::filesystem::path& file);
    // The same rules on text already read; `origin` names it in errors, `folder` anchors paths.
    static ServiceSettings parse(const std::string& text, const std::string& origin,
                                 const std::filesystem::path& folder);

    // The settings the run started with, for the layers that need a key, an address or an
    // endpoint; empty ones until the start-up installs them.
    static const ServiceSettings& current();
    static void install(ServiceSettings settings);
};

}  // namespace platform
