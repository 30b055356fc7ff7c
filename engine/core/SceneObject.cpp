/*
 * Edits and searches the scene tree. Each link is held twice, as parent_ in the child and as an
 * entry in the parent's children_ or the scene's roots_, so setParent changes both together.
 * Changes that can alter whether an object is active end in the scene's updateActiveState, which
 * works on the links and flags already stored. Component ownership sits here, while the scene is
 * told of each new component.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/DrawnChanges.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, bool rect)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(rect ? std::make_unique<RectTransform>(this) : std::make_unique<Transform>(this)),
      rect_(rect) {}

SceneObject::~SceneObject() = default;

RectTransform* SceneObject::rectTransform() const {
    // The constructor sets rect_ and picks the transform type from the same argument, which is
    // what makes this unchecked cast valid.
    return rect_ ? static_cast<RectTransform*>(transform_.get()) : nullptr;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    DrawnChanges::note();
    scene_->updateActiveState(*this);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // The reference is taken before the pointer is moved away, and object_ is set before
    // registration so that the scene can reach the owner.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // Either case would close a loop in the parent links, and walks up them such as isChildOf
    // would never end.
    if (parent && (parent == this || parent->isChildOf(*this))) {
        Log::error("Cannot make '" + name_ + "' a child of its own descendant '" + parent->name_ + "'");
        return;
    }
    // A dying tree is freed as it was collected: a node moved in would be left with a freed
    // parent, a node moved out would be freed under a live one.
    if (destroying_) {
        Log::error("Cannot move '" + name_ + "': it is being destroyed");
        return;
    }
    if (parent && parent->destroying_) {
        Log::error("Cannot make '" + name_ + "' a child of '" + parent->name_ + "': it is being destroyed");
        return;
    }

    Vec3 worldPosition;
    Quat worldRotation;
    Vec3 worldScale;
    // World values are computed through the parent, so they must be read before the link changes.
    if (keepWorld) {
        worldPosition = transform_->position();
        worldRotation = transform_->rotation();
        worldScale = transform_->lossyScale();
    }

    scene_->detach(*this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);

    if (keepWorld) {
        transform_->setRotation(worldRotation);
        Vec3 parentScale = parent ? parent->transform_->lossyScale() : Vec3::one();
        // A world scale of 6 under a parent scale of 2 becomes a local 3; a parent scale of 0
        // can't be divided out, so the world value is stored as it is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_->setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                                   divide(worldScale.z, parentScale.z)});
        transform_->setPosition(worldPosition);
    }
    // The new ancestors may be active where the old ones were not, or the reverse.
    scene_->updateActiveState(*this);
}

size_t SceneObject::siblingCount() const {
    return parent_ ? parent_->children_.size() : scene_->roots_.size();
}

int SceneObject::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? -1 : static_cast<int>(it - siblings.begin());
}

void SceneObject::setSiblingIndex(int index) {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    auto was = it - siblings.begin();
    siblings.erase(it);
    // The index counts places after removal: in A, B, C, D, moving A to 2 gives B, C, A, D, and an
    // index of 9 is clamped to 3, the end.
    int clamped = std::clamp(index, 0, static_cast<int>(siblings.size()));
    if (clamped != was) DrawnChanges::note();
    siblings.insert(siblings.begin() + clamped, this);
}

// Follows one name per level and takes the first child that matches, without going back: if two
// children are called "a" and only the second holds "b", "a/b" finds nothing. An empty path gives
// null, not this object.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (auto* c : current->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current == this ? nullptr : current);
}

void SceneObject::keepAcrossLoads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    // The flag is stored on the root alone, so an object later moved under another root follows
    // that root's flag.
    root->kept_ = true;
}

bool SceneObject::keptAcrossLoads() const {
    const SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->kept_;
}

}  // namespace engine
