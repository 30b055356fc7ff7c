#pragma once

#include "engine/core/Component.h"
#include "engine/core/DrawnChanges.h"

namespace engine {

class SceneObject;

// Alpha, interactivity and hit blocking for a whole subtree. Each is inherited: the
// effective alpha is the product of every active group's alpha up the parent chain, the
// effective switches are true only if every group says so. A group that ignores parent
// groups ends the chain there. Disabled groups count for nothing.
class CanvasGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void setAlpha(float alpha);
    bool interactable() const { return interactable_; }
    // Noted as a drawn change: the controls under it show it in their tints.
    void setInteractable(bool on) { changeDrawn(interactable_, on); }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on) { changeDrawn(blocksRaycasts_, on); }
    bool ignoreParentGroups() const { return ignoreParent_; }
    void setIgnoreParentGroups(bool on) { changeDrawn(ignoreParent_, on); }

    // The effective values for an object, from the groups on it and its parents.
    static float alphaFor(const SceneObject& object);
    static bool interactableFor(const SceneObject& object);
    static bool blocksRaycastsFor(const SceneObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParent_ = false;
};

}  // namespace engine
