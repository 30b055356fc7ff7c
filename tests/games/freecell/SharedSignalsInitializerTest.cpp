/*
 * Runs the initializer in a small scene and checks that it registers the global signals when
 * FreeCell is the active product and leaves an existing registration alone. The fixture sets the
 * product before it adds the component, then steps so that the component can act.
 */
#include "games/freecell/SharedSignalsInitializer.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/config/AppModel.h"
#include "app/config/VarnexBuildConfig.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "foundation/signals/GlobalContext.h"
#include "foundation/signals/TandrelSignals.h"
#include "tests/support/TestEngine.h"

namespace {

class SharedSignalsInitializerTest : public ::testing::Test {
protected:
    // The active product is a process-wide setting, so it goes back to Klondike for whatever test
    // runs next.
    void TearDown() override {
        app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Klondike;
    }
    void startWith(app::AppModel::GameConfig product) {
        app::VarnexBuildConfig::Instance().ActiveConfig = product;
        t.scene().create("signals").addComponent<Freecell::SharedSignalsInitializer>();
        t.step();
    }
    testing_support::TestEngine t;
};

}  // namespace

TEST_F(SharedSignalsInitializerTest, RegistersForTheFreecellProductOnly) {
    startWith(app::AppModel::GameConfig::Klondike);
    EXPECT_FALSE(foundation::GlobalContext::IsSignalsRegistered());
    // Added under Klondike and stepped under FreeCell: registration here shows that the product is
    // read during the step, not when the component is added.
    t.scene().create("again").addComponent<Freecell::SharedSignalsInitializer>();
    app::VarnexBuildConfig::Instance().ActiveConfig = app::AppModel::GameConfig::Freecell;
    t.step();
    EXPECT_TRUE(foundation::GlobalContext::IsSignalsRegistered());
}

TEST_F(SharedSignalsInitializerTest, AContextAlreadyRegisteredStaysInUse) {
    foundation::GlobalContext::RegisterSignals(std::make_unique<Tandrel::TandrelSignals>());
    auto* manager = foundation::GlobalContext::getSignalManager();
    startWith(app::AppModel::GameConfig::Freecell);
    EXPECT_EQ(foundation::GlobalContext::getSignalManager(), manager);
}
