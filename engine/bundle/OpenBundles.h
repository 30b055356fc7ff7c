#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundle/AssetBundle.h"

namespace engine {

// The bundles that are open, found by the name they were opened under. An object made from a
// bundle's content (a picture registered for drawing, say) is recorded with the action that
// releases it, so that closing the bundle can take its objects along or leave them usable.
class OpenBundles {
public:
    // Keeps the bundle open under its name; a second bundle of the same name is kept beside the
    // first (look-ups find the earlier one), as nothing forbids opening a name twice.
    std::shared_ptr<const AssetBundle> open(AssetBundle bundle);

    // Null when no bundle of that name is open.
    std::shared_ptr<const AssetBundle> find(std::string_view name) const;
    bool isOpen(std::string_view name) const { return find(name) != nullptr; }
    size_t count() const { return entries_.size(); }

    // `release` runs when the bundle is closed together with its objects; never otherwise.
    // Does nothing when the bundle is not open here.
    void addLoadedObject(const std::shared_ptr<const AssetBundle>& bundle, std::function<void()> release);

    // Closes the first open bundle of that name; with `unloadObjects` its loaded objects are
    // released too. Answers whether one was open.
    bool close(std::string_view name, bool unloadObjects);
    void close(const std::shared_ptr<const AssetBundle>& bundle, bool unloadObjects);
    void closeAll(bool unloadObjects);

private:
    struct Entry {
        std::shared_ptr<const AssetBundle> bundle;
        std::vector<std::function<void()>> releases;
    };
    void closeAt(size_t index, bool unloadObjects);

    std::vector<Entry> entries_;
};

}  // namespace engine
