#pragma once

#include <string>

namespace app {

// The addresses of the back-end API, its image host and the website, from the service settings.
// Every address is built over https: the development server is reached the same secure way as
// any other, so `serverDev` chooses the host, never the protocol.
class NetworkModel {
public:
    // Created on first use, on the development server.
    static NetworkModel& Instance();

    bool serverDev = true;
    // Protocol-relative: "//" + host + "/".
    std::string serverURL;

    // `https` is kept for callers that pass it; every endpoint is https whatever it says.
    std::string getEndpoint(const std::string& action, bool https) const;
    std::string getRawEndpoint(const std::string& action, bool https) const;
    std::string getImgEndpoint(const std::string& img) const;
    std::string getProfileEndpoint(const std::string& url) const;
    std::string getWebsite(const std::string& endpoint) const;

    // There is one API host: both set it (from the settings as they stand now).
    void selectServer(bool dev);
    void toggleServerMode();

private:
    NetworkModel();
};

}  // namespace app
