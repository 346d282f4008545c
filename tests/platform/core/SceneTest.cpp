// Templates and additive scenes built from description files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Debug.h"
#include "platform/time/Runtime.h"

using namespace engine;

namespace {

// A component that the descriptions below can name by its registered type. The awake flag lets a
// test see that building a template has also run Awake.
struct Health : Component {
    int  hp    = 0;
    bool awake = false;
    void Awake() override { awake = true; }
    // The check for the key comes first because reading a missing key from a const JSON object is
    // not defined. The error starts with the caller's where, which is how a message comes to name
    // the file and the node.
    void Configure(const nlohmann::json& fields, const std::string& where) override {
        if (!fields.contains("hp") || !fields["hp"].is_number_integer())
            throw TemplateError(where + ".hp: expected an integer");
        hp = fields["hp"].get<int>();
    }
};

class SceneTest : public ::testing::Test {
protected:
    // The members are initialised before this body runs, so the runtime is given root before any
    // description has been written there.
    SceneTest() {
        ComponentRegistry::Add<Health>("Health");
        Write("templates/Zombie/Head.json", R"({"name": "Head", "tag": "Head", "position": [0, 1.5]})");
        Write("templates/Zombie/2001.json", R"({
            "name": "Zombie", "components": [{"type": "Health", "hp": 30}],
            "children": [{"template": "Zombie/Head"}, {"name": "Body", "tag": "Body"}]})");
        Write("templates/Broken.json", R"({"name": "Broken", "children": [
            {"name": "Inner", "components": [{"type": "Health", "hp": "lots"}]}]})");
        Write("templates/Unknown.json", R"({"name": "U", "components": [{"type": "NoSuchThing"}]})");
        Write("scenes/MainScene.json", R"({"objects": [
            {"name": "Player", "tag": "Player"}, {"template": "Zombie/2001", "position": [5, 0]}]})");
    }
    ~SceneTest() override { std::filesystem::remove_all(root); }

    // The folders are made first, since an ofstream does not create them. The stream is a
    // temporary, so the text is written out and the file closed by the end of the statement.
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    void Frame() { runtime.Tick(1.0 / 60); }

    // Must stay above runtime, whose initialiser reads it. The test's name is part of the folder
    // name, so two tests of this fixture do not share files.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("uv-scene-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Runtime runtime{RuntimeSettings{root}};
};

TEST_F(SceneTest, TemplateBuildsTreeWithNestedTemplatesAndConfiguredComponents) {
    GameObject* zombie = Resources::Create("Zombie/2001");
    ASSERT_NE(zombie, nullptr);
    auto* health = zombie->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->hp, 30);
    EXPECT_TRUE(health->awake);
    // Head comes from a template of its own, nested by name. The zombie's template sets no
    // position, so the head's local height of 1.5 is also its world height.
    Transform* head = zombie->transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->gameObject()->tag, "Head");
    EXPECT_FLOAT_EQ(head->Position().y, 1.5f);
}

TEST_F(SceneTest, BadTemplatesReturnNullAndNameFileAndNode) {
    struct Case {
        const char* path;
        const char* message;
    };
    // The second message is spelled out in full: file, path of the node, index and type of the
    // component, then the part that Health::Configure adds.
    const Case cases[] = {
        {"Missing/Thing", "Missing/Thing"},
        {"Broken", "templates/Broken.json: Broken/Inner.components[0] (Health).hp: expected an integer"},
        {"Unknown", "NoSuchThing"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so one case's message cannot satisfy the next.
        Debug::Capture capture;
        EXPECT_EQ(Resources::Create(c.path), nullptr) << c.path;
        EXPECT_TRUE(capture.Contains(c.message)) << c.path;
    }
    EXPECT_EQ(GameObject::Find("Broken"), nullptr) << "a half-built object does not stay behind";
}

// A template or scene past the JSON cap (16 MiB) is refused by its name before it is parsed.
TEST_F(SceneTest, DescriptionsPastTheJsonCapAreRefused) {
    // 16u << 20 is 16777216, the cap itself, so the few characters of JSON around the filler push
    // the text past it.
    const std::string huge = R"({"name": "Huge", "tag": ")" + std::string(16u << 20, 'x') + R"("})";
    Write("templates/Huge.json", huge);
    Write("scenes/Huge.json", huge);
    Debug::Capture capture;
    EXPECT_EQ(Resources::Create("Huge"), nullptr);
    EXPECT_TRUE(capture.Contains("Huge.json: it is " + std::to_string(huge.size()) +
                                 " bytes long, past the limit of 16777216 bytes"));
    // BuildPersistent hands its error back as text, so this half looks at the return value and not
    // at the captured log.
    const std::string error = runtime.Scenes().BuildPersistent("Huge");
    EXPECT_NE(error.find("scenes/Huge.json"), std::string::npos) << error;
    EXPECT_NE(error.find("past the limit of 16777216 bytes"), std::string::npos) << error;
}

TEST_F(SceneTest, AdditiveSceneLoadsOverFramesUnloadsAndIsNeverOpenTwice) {
    auto load = SceneManagement::LoadSceneAsync("MainScene");
    ASSERT_NE(load, nullptr);
    EXPECT_FALSE(load->IsDone());
    {
        Debug::Capture capture;
        EXPECT_EQ(SceneManagement::LoadSceneAsync("MainScene"), nullptr) << "refused while loading";
    }
    Frame();
    EXPECT_FALSE(load->IsDone());
    Frame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed()) << load->Error();
    Scene* scene = SceneManagement::GetSceneByName("MainScene");
    ASSERT_NE(scene, nullptr);
    // Only the Player and the Zombie count here; the zombie's Head and Body are children, not
    // roots.
    EXPECT_EQ(scene->GetRootGameObjects().size(), 2u);
    GameObject* zombie = GameObject::Find("Zombie");
    ASSERT_NE(zombie, nullptr);
    // The position of 5 comes from the scene's entry, as the template has none.
    EXPECT_FLOAT_EQ(zombie->transform()->Position().x, 5.0f);
    {
        Debug::Capture capture;
        EXPECT_EQ(SceneManagement::LoadSceneAsync("MainScene"), nullptr) << "refused while open";
    }

    // Taken before the unload, so the handle can show that the objects are gone after one frame;
    // the operation is checked for completion after the second.
    Ref<GameObject> player(GameObject::Find("Player"));
    auto            unload = SceneManagement::UnloadSceneAsync("MainScene");
    ASSERT_NE(unload, nullptr);
    Frame();
    EXPECT_FALSE(player);
    Frame();
    EXPECT_TRUE(unload->IsDone());
    EXPECT_EQ(SceneManagement::GetSceneByName("MainScene"), nullptr);
    EXPECT_NE(SceneManagement::LoadSceneAsync("MainScene"), nullptr) << "can be loaded again";
}

TEST_F(SceneTest, MissingSceneFailsWithItsFileName) {
    Debug::Capture capture;
    // A missing file still yields an operation, and the failure shows on it a frame later. A scene
    // that is already open or loading gets null instead.
    auto           load = SceneManagement::LoadSceneAsync("NoScene");
    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture.Contains("NoScene.json"));
}

}  // namespace
