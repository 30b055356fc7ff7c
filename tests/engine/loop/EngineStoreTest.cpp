/*
 * Checks when the engine writes its key-value store to disk. Each check opens a second
 * KeyValueStore on the same path, so it sees what is in the file and not what the running engine
 * holds in memory.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

using namespace engine;

namespace {

// Changes the store from inside a frame, but only while value is nonzero.
struct Writer : Component {
    int value = 0;
    void onFrame() override {
        if (value) Engine::current().store().setInt("n", value);
    }
};

}  // namespace

// The store reaches the disk at the end of a frame that changed it, on pause, and at shutdown.
TEST(EngineStoreTest, SavesAtFrameEndOnPauseAndAtShutdown) {
    engine::test::TempFolder folder;
    auto file = folder.path() / "store.json";
    {
        testing_support::TestEngine t;
        t.engine.setStore(std::make_unique<KeyValueStore>(file));
        auto& writer = t.create("w").addComponent<Writer>();
        t.step();
        EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";

        writer.value = 7;
        t.step();
        EXPECT_EQ(KeyValueStore(file).getInt("n"), 7);
        // Silences the writer so that a later frame cannot put 7 back over the values set below.
        writer.value = 0;

        t.engine.store().setInt("n", 8);
        // No step() comes between the change and this call, so the save is due to the pause.
        t.backend.sendToBackground();
        EXPECT_EQ(KeyValueStore(file).getInt("n"), 8);
        t.backend.bringToForeground();

        t.engine.store().setInt("n", 9);
    }
    // The engine went out of scope just above without another frame, so 9 was saved during its
    // shutdown.
    EXPECT_EQ(KeyValueStore(file).getInt("n"), 9);
}
