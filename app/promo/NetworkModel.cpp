/*
 * Builds addresses for the API, the image host and the website. The API host is copied into
 * serverURL by selectServer and stays until the next call of it, while the image and website hosts
 * are read from the settings on each request for an address.
 */
#include "app/promo/NetworkModel.h"

#include "platform/os/ServiceSettings.h"

namespace app {

namespace {
constexpr const char* scheme = "https:";

std::string plainAddress(const std::string& host, const std::string& path) {
    return std::string(scheme) + "//" + host + "/" + path;
}
}  // namespace

NetworkModel& NetworkModel::Instance() {
    static NetworkModel instance;
    return instance;
}

// Fills serverURL at once, since the endpoint methods join it in without checking that it is set.
NetworkModel::NetworkModel() { selectServer(true); }

// serverURL brings both the leading "//" and the trailing "/", so the scheme carries no slashes
// and action should not begin with one.
std::string NetworkModel::getEndpoint(const std::string& action, bool) const {
    return scheme + serverURL + "v1/" + action;
}

std::string NetworkModel::getRawEndpoint(const std::string& action, bool) const {
    return scheme + serverURL + action;
}

std::string NetworkModel::getImgEndpoint(const std::string& img) const {
    return plainAddress(platform::ServiceSettings::current().imageHost, img);
}

std::string NetworkModel::getProfileEndpoint(const std::string& url) const { return getImgEndpoint(url); }

std::string NetworkModel::getWebsite(const std::string& endpoint) const {
    return plainAddress(platform::ServiceSettings::current().websiteHost, endpoint);
}

void NetworkModel::selectServer(bool) {
    serverURL = "//" + platform::ServiceSettings::current().apiHost + "/";
}

void NetworkModel::toggleServerMode() {
    serverDev = !serverDev;
    selectServer(serverDev);
}

}  // namespace app
