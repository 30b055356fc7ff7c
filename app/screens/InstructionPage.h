#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace app {

// One page of the instruction pages: texts over a separator rule, and a button whose object
// carries a canvas group. Its texts are white; the page sets their alpha.
class InstructionPage : public engine::Component {
public:
    engine::Ref<engine::TextLabel> title;
    engine::Ref<engine::TextLabel> subtitle;
    engine::Ref<engine::TextLabel> body;
    engine::Ref<engine::Image> separator;
    engine::Ref<engine::Button> button;
    // Objects with a canvas group faded out (hideObjs) and in (showObjs) when the page shows;
    // objects without one are left alone.
    std::vector<engine::Ref<engine::SceneObject>> hideObjs;
    std::vector<engine::Ref<engine::SceneObject>> showObjs;
    // An intro page's reveal has run since its last setup.
    bool hasAnimated = false;

    // Before the help opens.
    virtual void setupPage();
    // Every element at an overall alpha.
    virtual void preparePage(float alpha);
    // The page became the current one.
    virtual void showPage(bool animated);
};

}  // namespace app
