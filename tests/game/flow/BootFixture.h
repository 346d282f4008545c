#pragma once
// Shared by the boot tests: the game as its composition root builds it,
// headless (nothing drawn, audio on the null backend), over the shipped assets
// or a scratch copy, on the save store and clock the host would provide, and
// ways to boot either the whole start-up scene or just the canvas with the test
// playing the table loaders.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <unistd.h>

#include "data/Data.h"
#include "data/Level_class.h"
#include "data/Prop_class.h"
#include "data/ReadLetter.h"
#include "data/ReadLevel.h"
#include "data/ReadMonster.h"
#include "data/ReadPet.h"
#include "data/ReadPlayer.h"
#include "data/ReadProp.h"
#include "data/ReadRecharge.h"
#include "data/ReadUpgradeInfo.h"
#include "data/TableLoadReport.h"
#include "data/TableLoader.h"
#include "flow/UIManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/device/FixedClock.h"
#include "platform/io/DataFolder.h"
#include "platform/io/JsonCursor.h"
#include "platform/log/Debug.h"
#include "platform/render/Screen.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "services/SDKFuc.h"
#include "support/GameRuntimeHandle.h"

namespace boot_test {

namespace fs = std::filesystem;

// The build's assets folder (what the game reads), else the sources.
inline fs::path ShippedAssets() {
    fs::path built(UV_BUILD_ASSETS);
    return fs::exists(built / "scenes" / "Menu.json") ? built : fs::path(UV_SOURCE_ASSETS);
}

// A save store that counts every write, for "the save was not touched".
class CountingStore final : public engine::KeyValueStore {
public:
    engine::MemoryKeyValueStore inner;
    int                         writes = 0;

protected:
    bool               Contains(std::string_view key) const override { return inner.HasKey(key); }
    std::optional<int> FindInt(std::string_view key) const override {
        // An int reads the same under any fallback; a missing key or a text does not.
        const int low = inner.GetInt(key, INT_MIN), high = inner.GetInt(key, INT_MAX);
        return low == high ? std::optional<int>(low) : std::nullopt;
    }
    std::optional<std::string> FindString(std::string_view key) const override {
        std::string a = inner.GetString(key, "\x01a"), b = inner.GetString(key, "\x01b");
        return a == b ? std::optional<std::string>(a) : std::nullopt;
    }
    void WriteInt(std::string_view key, int value) override {
        ++writes;
        inner.SetInt(key, value);
    }
    void WriteString(std::string_view key, std::string_view value) override {
        ++writes;
        inner.SetString(key, value);
    }
    void Erase(std::string_view key) override {
        ++writes;
        inner.DeleteKey(key);
    }
    void EraseAll() override {
        ++writes;
        inner.DeleteAll();
    }
};

// A scratch assets folder: the shipped scenes, templates and tables copied (so a
// test may break one), the art linked.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::string& tag) {
        root = fs::temp_directory_path() / ("uv_boot_" + tag + "_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        const fs::path from = ShippedAssets();
        for (const char* folder : {"scenes", "templates", "data"})
            fs::copy(from / folder, root / folder, fs::copy_options::recursive);
        for (const char* folder : {"art", "fonts", "sounds"})
            if (fs::exists(from / folder)) fs::create_directory_symlink(fs::absolute(from / folder), root / folder);
    }
    ~ScratchAssets() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    ScratchAssets(const ScratchAssets&)            = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const fs::path& Root() const { return root; }
    fs::path        Data(const std::string& file) const { return root / "data" / file; }

private:
    fs::path root;
};

inline void ForgetTables() {
    TableLoader::ForgetPublishedTables();
    TableLoadReport::Clear();
}

class BootTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Debug::SetEchoToStderr(false);  // captured where a test reads the log
    }
    void SetUp() override {
        ForgetTables();
        engine::Screen::Configure(1920, 1080);
    }
    void TearDown() override {
        runtime.reset();
        ForgetTables();
        engine::Screen::Configure(1920, 1080);
    }

    // A new runtime (the previous one goes first) over `assets` on `saveStore`;
    // a test that reads the pixels back asks for app::Renderer::OffscreenPixels.
    void MakeRuntime(const fs::path& assets, engine::KeyValueStore& saveStore,
                     app::Renderer renderer = app::Renderer::None) {
        runtime.Build({.assets = assets, .renderer = renderer, .store = &saveStore, .clock = &clock});
    }
    // The whole start-up scene, as the host builds it: the loaders read `assets`.
    void BootScene(const fs::path& assets, engine::KeyValueStore& saveStore,
                   app::Renderer renderer = app::Renderer::None) {
        MakeRuntime(assets, saveStore, renderer);
        ASSERT_EQ(runtime->Scenes().BuildPersistent("Menu"), "");
        ASSERT_NE(UIManager::init, nullptr);
    }
    // The save store, the analytics bridge and the canvas without loaders: the
    // test publishes the tables and reports them to the controller itself.
    void BootCanvas() {
        MakeRuntime(ShippedAssets(), store);
        engine::GameObject* services = engine::GameObject::Create("GameData");
        services->AddComponent<Data>();
        services->AddComponent<SDKFuc>();
        ASSERT_NE(runtime->Templates().Instantiate("UI/Canvas"), nullptr);
        ASSERT_NE(UIManager::init, nullptr);
        PublishShippedTables();
    }
    static void PublishShippedTables() {
        engine::DataFolder folder(ShippedAssets() / "data");
        ReadLevel::init = std::make_shared<const Level_class>(
            Level_class::FromJson(engine::ParseJson(folder.ReadText("Level.json").text, "Level.json"), "Level.json"));
        ReadProp::init = std::make_shared<const Prop_class>(
            Prop_class::FromJson(engine::ParseJson(folder.ReadText("Prop.json").text, "Prop.json"), "Prop.json"));
    }
    // What the level and weapon loaders report once their tables are in.
    static void ReportLevelTable() {
        UIManager::init->AddLoadingBar(50);
        UIManager::init->LevelTableLoaded();
    }
    static void ReportPropTable() {
        UIManager::init->AddLoadingBar(50);
        UIManager::init->PropTableLoaded();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) runtime->Tick(1.0 / 60);
    }
    // Frames until the main menu is up; false when it never comes.
    bool RunUntilMenu(int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (UIManager::init && UIManager::init->GetCurrentUI() == "MainUI") return true;
            Frame();
        }
        return UIManager::init && UIManager::init->GetCurrentUI() == "MainUI";
    }

    engine::MemoryKeyValueStore store;
    engine::FixedClock          clock{engine::DateTime(2024, 3, 1, 12, 0, 0)};
    test::GameRuntimeHandle     runtime;
};

}  // namespace boot_test
