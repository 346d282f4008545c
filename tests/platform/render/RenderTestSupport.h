#pragma once
// Shared by the render tests: a backend that records what it is asked to draw,
// and art files written into a fresh folder per test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"

namespace engine::test {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Draws nothing but keeps every call, so tests can check order, batching and
// geometry exactly.
class RecordingBackend final : public RenderBackend {
public:
    struct Call {
        TextureId           texture;
        std::vector<Vertex> vertices;
        std::vector<int>    indices;
        bool                clipped;
        RectInt             clip;
    };

    bool DrawsPixels() const override { return true; }
    int  DesignWidth() const override { return 1920; }
    int  DesignHeight() const override { return 1080; }
    int  OutputWidth() const override { return outputWidth; }
    int  OutputHeight() const override { return outputHeight; }

    TextureId CreateTexture(int w, int h) override {
        created.push_back({w, h});
        return static_cast<TextureId>(created.size());
    }
    void UpdateTexture(TextureId, RectInt area, const uint8_t*, int) override { updates.push_back(area); }
    void DestroyTexture(TextureId id) override { destroyed.push_back(id); }
    void BeginFrame(Color) override { calls.clear(); }
    void SetClip(const RectInt* c) override {
        clipped = c != nullptr;
        if (c) clip = *c;
    }
    void DrawGeometry(TextureId t, std::span<const Vertex> v, std::span<const int> i) override {
        calls.push_back({t, {v.begin(), v.end()}, {i.begin(), i.end()}, clipped, clip});
    }
    void                 Present() override {}
    std::optional<Image> ReadPixels() override { return std::nullopt; }

    struct Size {
        int width, height;
    };
    int                    outputWidth = 1920, outputHeight = 1080;
    std::vector<Size>      created;
    std::vector<RectInt>   updates;
    std::vector<TextureId> destroyed;
    std::vector<Call>      calls;
    bool                   clipped = false;
    RectInt                clip;
};

// A folder under the system temp folder, emptied for each test.
class ArtFolder {
public:
    ArtFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root             = std::filesystem::temp_directory_path() / "uv_render_tests" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        std::filesystem::path path = root / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    const std::filesystem::path& Root() const { return root; }

private:
    std::filesystem::path root;
};

// A w x h SVG: left half `left`, right half `right` (CSS colours).
inline std::string TwoToneSvg(int w, int h, const std::string& left, const std::string& right) {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><rect x='0' y='0' width='" + std::to_string(w / 2) + "' height='" + std::to_string(h) + "' fill='" +
           left + "'/><rect x='" + std::to_string(w / 2) + "' y='0' width='" + std::to_string(w - w / 2) +
           "' height='" + std::to_string(h) + "' fill='" + right + "'/></svg>";
}

}  // namespace engine::test
