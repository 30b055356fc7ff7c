#pragma once

#include <optional>
#include <vector>

#include "app/screens/InstructionPage.h"
#include "engine/math/Vec3.h"
#include "engine/routine/Sequence.h"

namespace engine {
class Graphic;
}

namespace app {

class FTUEAudioModel;

// A page that stays transparent until it first becomes the current page, then reveals its
// icon, its lines one by one and its button, with sounds. Swiping back to it while the help
// stays open does not reveal it again.
class InstructionPageIntro : public InstructionPage {
public:
    // Its object carries a canvas group.
    engine::Ref<engine::Image> dorvIcon;
    // Revealed in order after the icon.
    std::vector<engine::Ref<engine::Graphic>> animateObjs;
    // The unit of the reveal's timing, in seconds: the icon takes two, the first line
    // follows after three, each line after it one more.
    float animSpeed = 0.3f;
    // Given the view's when the scene leaves it unset.
    engine::Ref<FTUEAudioModel> audioModel;

    void setupPage() override;
    void preparePage(float alpha) override;
    void showPage(bool animated) override;

private:
    engine::Sequence reveal();

    // Where the icon rests. Read at the first reveal and kept, so that a reveal cut short by
    // the help closing does not leave the next one starting from wherever the icon stopped.
    std::optional<engine::Vec3> iconRest_;
};

}  // namespace app
