#pragma once

#include <vector>

#include "app/home/HomeIntroPieces.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Sequence.h"
#include "foundation/tween/Anims.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace cribbage {

// The Cribbage home screen's title: the letters of the title pop in one by one, then the byline
// and the studio line fade in and the subtitle's letters pop in, and two ornaments keep flipping
// between their pictures for as long as the home screen is open.
class CribbageHomeAnimator : public engine::Component {
public:
    using Modes = foundation::Anims::Modes;

    // Set by the scene.
    std::vector<engine::Ref<engine::SceneObject>> letterTitle;
    std::vector<engine::Ref<engine::SceneObject>> letterSubtitle;
    // May be left empty.
    engine::Ref<engine::SceneObject> parentByline;
    engine::Ref<engine::SceneObject> parentStudios;
    engine::Ref<engine::SceneObject> parentFX;
    engine::Ref<engine::Image> bulletR;
    engine::Ref<engine::Image> bulletL;
    // The ornaments' pictures with their tints, and how they flip.
    app::BulletFlips bullets;

    float startDelay = 2.0f;
    float titleLetterWait = 0.0667f;
    float fadeTimeTitle = 0.1f;
    float scaleTimeTitle = 0.8f;
    Modes scaleModeTitle = Modes::Spring;
    float subtitleDelay = 0.0f;
    float subtitleLetterDelay = 0.02f;
    float fadeTimeSubtitle = 0.1f;
    float scaleTimeSubtitle = 0.5f;
    Modes scaleModeSubtitle = Modes::SpringTight;
    float byLineDelay = 0.5f;

protected:
    void onFirstFrame() override;

private:
    engine::Sequence intro();
};

}  // namespace cribbage
