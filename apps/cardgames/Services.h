#pragma once

#include <filesystem>

namespace engine {
struct DataFolders;
}

namespace cardgames {

// Installs the local stand-ins of the outside services for the life of a run, and takes
// them down again before the engine goes, so nothing they hold outlives it.
class Services {
public:
    // The settings come from config/services.json (found as a resource). A settings file that
    // is missing or broken is logged (never its values) and the run goes on with empty keys:
    // analytics still write their files, nothing reaches outside. They stay installed as the
    // run's service settings until the services go. The social SDK gets the active product's id.
    Services(const engine::DataFolders& folders, bool headless);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;
};

}  // namespace cardgames
