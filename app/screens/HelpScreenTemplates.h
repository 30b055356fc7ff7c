#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {
class Button;
class PictureRegistry;
class Scene;
class SceneObject;
}  // namespace engine

namespace app {

class FTUEAudioModel;
class InstructionPage;
class InstructionsView;
class PageControl;
class PagedScrollView;

// The templates of the help screen, laid out for the 540 x 960 portrait reference screen of
// the other shared screens, or for the 960 x 540 landscape one. Components wake when the caller's batch closes, or at once.

struct PagedScrollParts {
    engine::Ref<PagedScrollView> scrollView;
    engine::Ref<PageControl> pageControl;
    // One empty rectangle a page on the strip, the window's size, first page first.
    std::vector<engine::Ref<engine::SceneObject>> pages;
};

// A window of `size` centred `position` from its parent's middle onto a strip of `pageCount`
// pages, with a row of page dots under it. The window clips the strip, so a page beside it
// neither shows nor takes touches.
PagedScrollParts buildPagedScrollView(engine::Scene& scene, engine::SceneObject* parent,
                                      engine::Vec2 position, engine::Vec2 size, int pageCount);

struct InstructionPageContent {
    std::string title;
    std::string subtitle;
    // Wraps at the page's width and shrinks to fit; "\n" breaks a line. Plain pages only.
    std::string body;
    // A picture of the registry over the texts (an intro page reveals it first); none when empty.
    std::string picture;
    // An intro page reveals its picture, title, subtitle and lines one after the other the
    // first time it is shown.
    bool intro = false;
    std::vector<std::string> lines;
    std::string buttonLabel = "Next";
    // Unset: on to the next page, or, on the last page, closing the help.
    std::function<void()> onClick;
};

struct InstructionsContent {
    // At least one.
    std::vector<InstructionPageContent> pages;
    // Display groups of the scene faded out while the help is up.
    std::vector<engine::SceneObject*> hideObjs;
    // None: the help is silent.
    FTUEAudioModel* audioModel = nullptr;
};

struct InstructionsParts {
    engine::Ref<InstructionsView> view;
    engine::Ref<PagedScrollView> scrollView;
    engine::Ref<PageControl> pageControl;
    std::vector<engine::Ref<InstructionPage>> pages;
    // Each page's button, same order.
    std::vector<engine::Ref<engine::Button>> buttons;
};

// The help screen over a dim that keeps touches from the scene, built closed; `landscape` lays
// its pages out for a landscape reference screen. Pictures are taken from `pictures`. Throws
// std::invalid_argument without pages.
InstructionsParts buildInstructionsView(engine::Scene& scene, engine::SceneObject* parent,
                                        engine::PictureRegistry& pictures, const InstructionsContent& content,
                                        bool landscape = false);

}  // namespace app
