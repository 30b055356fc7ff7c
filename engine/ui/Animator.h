#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

// Named triggers for an animated object. There is no animation graph: a trigger stays set
// until reset, every set is recorded, and a scene can react to a trigger with a callback.
class Animator : public Component {
public:
    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const { return set_.count(name) > 0; }
    // Every setTrigger, oldest first.
    const std::vector<std::string>& triggerHistory() const { return history_; }
    // Called on each setTrigger of that name; replaces an earlier callback for it, an empty
    // function removes it.
    void onTrigger(const std::string& name, std::function<void()> callback);

private:
    std::set<std::string> set_;
    std::vector<std::string> history_;
    std::map<std::string, std::function<void()>> callbacks_;
};

}  // namespace engine
