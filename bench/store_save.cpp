// The cost of one key-value store save at 1,000, 10,000 and 20,000 keys (a third each ints,
// floats and texts), disk flushes included: it runs on the main thread at the end of a frame,
// so it must stay linear in the store's size. The complexity line shows whether it does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for the store's file, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "bench_store_save-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw fs::filesystem_error("cannot make a scratch folder", pattern,
                                       std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void BM_StoreSave(benchmark::State& state) {
    const auto keys = static_cast<int>(state.range(0));
    ScratchFolder folder;
    engine::KeyValueStore store(folder.path() / "store.json");
    for (int i = 0; i < keys; ++i) {
        const std::string key = "klondike.record." + std::to_string(i);
        switch (i % 3) {
            case 0:
                store.setInt(key, i * 37);
                break;
            case 1:
                store.setFloat(key, static_cast<float>(i) * 0.25f);
                break;
            default:
                store.setString(key, "best of day " + std::to_string(i));
                break;
        }
    }
    for (auto _ : state) store.save();
    state.SetComplexityN(keys);
}

}  // namespace

BENCHMARK(BM_StoreSave)->Arg(1000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_MAIN();
