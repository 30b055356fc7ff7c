/*
 * Takes one answer for a conveyor place, passes it to the game and colours the button pressed by
 * the result. After an answer the place stays closed until reset opens it and restores both
 * buttons.
 */
#include "games/hilo/HiloTableStack.h"

#include "cards/table/CardStack.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "games/hilo/IHiloGameDelegate.h"

namespace hilo {

namespace {

void paint(const engine::Ref<engine::Image>& image, const engine::Ref<engine::TextLabel>& label,
           const engine::Sprite& sprite, engine::Color color, engine::Color labelColor) {
    if (image) {
        image->setSprite(sprite);
        image->setColor(color);
    }
    if (label) label->setColor(labelColor);
}

}  // namespace

void HiloTableStack::reset() {
    didTap = false;
    paint(imageHi, labelHi, spriteDefault, colorDefault, colorLabelDefault);
    paint(imageLo, labelLo, spriteDefault, colorDefault, colorLabelDefault);
}

engine::Vec3 HiloTableStack::getPosition() const { return stack ? stack->getPosition() : engine::Vec3{}; }

void HiloTableStack::answer(bool isHigh) {
    if (didTap || !gameDelegate_ || !gameDelegate_->canTapStack(tableIndex)) return;
    // Set before the game is told, so a second answer arriving during tapStack is turned away. The
    // painting comes after that call, so a reset made inside it would be painted over.
    didTap = true;
    const bool right = gameDelegate_->tapStack(tableIndex, isHigh);
    const auto& image = isHigh ? imageHi : imageLo;
    const auto& label = isHigh ? labelHi : labelLo;
    if (right)
        paint(image, label, spriteRight, colorRight, colorLabelRight);
    else
        paint(image, label, spriteWrong, colorWrong, colorLabelWrong);
}

}  // namespace hilo
