#include "apps/cardgames/TestScene.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/routine/Sequence.h"

namespace cardgames {

namespace {

class Spinner : public engine::Component {
public:
    float degreesPerSecond = 90.0f;

protected:
    void onFrame() override {
        auto angles = transform().localEulerAngles();
        angles.z += degreesPerSecond * engine::Time::deltaTime();
        transform().setLocalEulerAngles(angles);
    }
};

class Bouncer : public engine::Component {
protected:
    void onFirstFrame() override { startSequence(bounce()); }

private:
    engine::Sequence bounce() {
        for (;;) {
            transform().setLocalPosition({0.0f, 1.0f, 0.0f});
            co_await engine::waitSeconds(0.5f);
            transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            co_await engine::waitSeconds(0.5f);
        }
    }
};

}  // namespace

void buildEngineTestScene(engine::Scene& scene) {
    auto& table = scene.create("table");
    for (int i = 0; i < 3; ++i) {
        auto& card = scene.create("card" + std::to_string(i), &table);
        card.transform().setLocalPosition({static_cast<float>(i) * 1.5f, 0.0f, 0.0f});
        card.addComponent<Spinner>().degreesPerSecond = 45.0f * static_cast<float>(i + 1);
    }
    scene.create("ball", &table).addComponent<Bouncer>();
}

}  // namespace cardgames
