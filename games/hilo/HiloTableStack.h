#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class TextLabel;
}  // namespace engine

namespace cards {
class CardStack;
}  // namespace cards

namespace hilo {

class IHiloGameDelegate;

// One place of the conveyor: its table stack with the Hi and Lo buttons that answer for it,
// one answer a stage, and the look of that answer on the button pressed.
class HiloTableStack : public engine::Component {
public:
    // Set by the scene.
    int tableIndex = 0;
    engine::Ref<cards::CardStack> stack;
    engine::Ref<engine::Button> btnHi;
    engine::Ref<engine::Button> btnLo;
    engine::Ref<engine::TextLabel> labelHi;
    engine::Ref<engine::TextLabel> labelLo;
    engine::Ref<engine::Image> imageHi;
    engine::Ref<engine::Image> imageLo;
    engine::Sprite spriteDefault;
    engine::Sprite spriteRight;
    engine::Sprite spriteWrong;
    engine::Color colorDefault = engine::Color::white();
    engine::Color colorRight = engine::Color::white();
    engine::Color colorWrong = engine::Color::white();
    engine::Color colorLabelDefault = engine::Color::black();
    engine::Color colorLabelRight = engine::Color::black();
    engine::Color colorLabelWrong = engine::Color::black();

    bool didTap = false;

    void setup(IHiloGameDelegate* newDel) { gameDelegate_ = newDel; }
    void reset();
    bool isTapped() const { return didTap; }
    engine::Vec3 getPosition() const;
    void tapHi() { answer(true); }
    void tapLo() { answer(false); }

private:
    void answer(bool isHigh);

    // The controller of the same scene, which outlives every table stack of it.
    IHiloGameDelegate* gameDelegate_ = nullptr;
};

}  // namespace hilo
