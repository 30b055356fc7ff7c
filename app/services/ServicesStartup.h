#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace app {

class BackendInit;

// How the app's start-up brings up the back-end, its remote configuration and analytics.
//
// 1. Once per run, after the platform services (platform::Backend, Metrics, EngineAnalytics,
//    OsService) and the service settings are installed, and before the first scene:
//
//        ServicesStartup::configure({
//            std::string(AppModel::nameOf(AppModel::ActiveConfig())),
//            [](std::string_view name) { return AppModel::AppTitle(*AppModel::configNamed(name)); },
//            &AppModel::TourneyEnabled});
//
// 2. In the builder of the start-up scene (and of any later scene that should run the
//    callbacks registered since), on an object of that scene:
//
//        ServicesStartup::addTo(object);
//
//    On creation the back-end's dependency check starts; it completes on the next frame (a
//    failure logs, asks the app to quit, and still counts as done). The frame after, the
//    product family's starter starts the remote-configuration fetch with the built-in weights as
//    defaults; the fetched values are active, and RemoteConfigManager::initialized() true, from
//    the frame after that. Analytics events may be sent from the start: the mobile back-end
//    alone misses the ones sent before its check completed.
class ServicesStartup {
public:
    // What the services need of the product catalogue.
    struct Product {
        // The active product's catalogue name ("GolfSolitaire"): the service settings hold its
        // analytics key under it, and it picks the family's remote-configuration starter.
        std::string name;
        // A product's catalogue title by its name: the remote keys are built from titles.
        std::function<std::string(std::string_view productName)> appTitle;
        // The build's tournament switch, which keeps interstitials away from matches.
        std::function<bool()> tourneyEnabled;
    };

    static void configure(Product product);
    // Adds BackendInit and the configured product's remote-configuration starter.
    static BackendInit& addTo(engine::SceneObject& holder);

private:
    static inline std::string productName_;
};

}  // namespace app
