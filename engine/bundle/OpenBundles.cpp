/*
 * Keeps the open bundles in a vector in the order they were opened, each with the release actions
 * of the objects made from it. Both forms of close, and closeAll, end in closeAt, which drops the
 * entry and then runs those actions if asked. The list shares ownership, so a closed bundle lives
 * on while a caller still holds its pointer.
 */
#include "engine/bundle/OpenBundles.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const AssetBundle> OpenBundles::open(AssetBundle bundle) {
    auto shared = std::make_shared<const AssetBundle>(std::move(bundle));
    entries_.push_back(Entry{shared, {}});
    return shared;
}

std::shared_ptr<const AssetBundle> OpenBundles::find(std::string_view name) const {
    for (const Entry& entry : entries_)
        if (entry.bundle->name() == name) return entry.bundle;
    return nullptr;
}

void OpenBundles::addLoadedObject(const std::shared_ptr<const AssetBundle>& bundle,
                                  std::function<void()> release) {
    for (Entry& entry : entries_) {
        // Matched by pointer, since two open bundles may share a name and the action belongs to
        // just one.
        if (entry.bundle == bundle) {
            entry.releases.push_back(std::move(release));
            return;
        }
    }
}

void OpenBundles::closeAt(size_t index, bool unloadObjects) {
    // Taken out first: a release action may look at the list or open another bundle.
    Entry entry = std::move(entries_[index]);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    if (!unloadObjects) return;
    for (auto& release : entry.releases)
        if (release) release();
}

bool OpenBundles::close(std::string_view name, bool unloadObjects) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.bundle->name() == name; });
    if (it == entries_.end()) return false;
    closeAt(static_cast<size_t>(it - entries_.begin()), unloadObjects);
    return true;
}

void OpenBundles::close(const std::shared_ptr<const AssetBundle>& bundle, bool unloadObjects) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& entry) { return entry.bundle == bundle; });
    if (it != entries_.end()) closeAt(static_cast<size_t>(it - entries_.begin()), unloadObjects);
}

// Closes the last opened first. Emptiness is tested anew each round, so a bundle opened by a
// release action is closed too.
void OpenBundles::closeAll(bool unloadObjects) {
    while (!entries_.empty()) closeAt(entries_.size() - 1, unloadObjects);
}

}  // namespace engine
