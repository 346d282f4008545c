// What scripts and pages ask of the interface: tapping nodes, reading their
// text and visibility, and binding fields by name.
#include "platform/ui/UiScript.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/time/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/FindNode.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// Nearly every branch provides one reason for a tap to fail. Shop is switched off itself, while
// Buy, Pass and Secret are stopped by the canvas group of their parent. Back sits below an
// inactive node, Far is placed 2000 to the side, and Cover follows Under at the same position and
// so lies over it. The two Items share a name under different parents. A node added here must not
// overlap the others or repeat a name, or the expected reasons change.
constexpr const char* kMenu = R"([
  {"name": "Menu", "components": [{"type": "RectTransform", "anchors": "Stretch", "sizeDelta": [0, 0]}, {"type": "CanvasGroup"}],
   "children": [
    {"name": "Start", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "Level <color=red>3</color>"}]}]},
    {"name": "Shop", "components": [{"type": "RectTransform", "anchoredPosition": [0, 200]}, {"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "Logo", "components": [{"type": "RectTransform", "anchoredPosition": [0, 400]}, {"type": "Image"}]},
    {"name": "Locked", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "interactable": false}],
     "children": [{"name": "Buy", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 0]}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Ghost", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "blocksRaycasts": false}],
     "children": [{"name": "Pass", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 200]}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Faded", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}],
     "children": [{"name": "Secret", "components": [{"type": "RectTransform", "anchoredPosition": [-400, 400]}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Hidden", "active": false, "children": [{"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
    {"name": "Under", "components": [{"type": "RectTransform", "anchoredPosition": [600, 0]}, {"type": "Image"}, {"type": "Button"}]},
    {"name": "Cover", "components": [{"type": "RectTransform", "anchoredPosition": [600, 0], "sizeDelta": [300, 300]}, {"type": "Image"}]},
    {"name": "Far", "components": [{"type": "RectTransform", "anchoredPosition": [2000, 0]}, {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Dup1", "components": [{"type": "RectTransform"}], "children": [{"name": "Item", "components": [{"type": "RectTransform"}]}]},
  {"name": "Dup2", "components": [{"type": "RectTransform"}], "children": [{"name": "Item", "components": [{"type": "RectTransform"}]}]}])";

class UiScriptTest : public test::UiTest {
protected:
    void SetUp() override {
        root = BuildCanvas(kMenu);
        // Start is the one button with a listener, so the counter shows whether a tap reached it.
        Node("Canvas/Menu/Start")->GetComponent<Button>()->onClick.AddListener([this] { ++starts; });
    }
    GameObject* root   = nullptr;
    int         starts = 0;
};

TEST_F(UiScriptTest, TapClicksByNameOrPath) {
    std::string error;
    EXPECT_TRUE(UiScript::TapNode("Start", error)) << error;
    // The label has no button of its own; its tap counts because it is passed up to Start, the
    // parent.
    EXPECT_TRUE(UiScript::TapNode("Canvas/Menu/Start/Label", error)) << error;
    EXPECT_EQ(starts, 2) << "a label's tap reaches its button";
}

struct TapCase {
    const char* node;
    const char* reason;
};
// GoogleTest finds this function through the namespace of TapCase, so it has to stay beside the
// type. Failures then show the node's name instead of raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.node; }

// The fixture brings the menu and the click counter, the interface adds GetParam, and TEST_P needs
// both.
class UiScriptTapErrors : public UiScriptTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(UiScriptTapErrors, SayWhyTheTapCannotHappen) {
    std::string error;
    EXPECT_FALSE(UiScript::TapNode(GetParam().node, error));
    // A partial match, so a case can give just the telling part of the message.
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // A refused tap must not land on Start by mistake either.
    EXPECT_EQ(starts, 0);
}

// A text with slashes is looked up as a path, one without as a name, and the two get different
// messages. Hidden nodes are found by name as well, so Back is told as hidden and not as missing.
// A name shared by two visible nodes is refused, with both paths listed.
INSTANTIATE_TEST_SUITE_P(
    Reasons, UiScriptTapErrors,
    ::testing::Values(TapCase{"Nope", "no node named \"Nope\""},
                      TapCase{"Canvas/Menu/Nope", "no node at path \"Canvas/Menu/Nope\""},
                      TapCase{"Back", "Canvas/Menu/Hidden/Back: it is hidden (Canvas/Menu/Hidden is inactive)"},
                      TapCase{"Secret", "it is hidden (faded out by a canvas group)"},
                      TapCase{"Logo", "Canvas/Menu/Logo: it takes no clicks"},
                      TapCase{"Shop", "Canvas/Menu/Shop: it is not interactable"},
                      TapCase{"Buy", "not interactable (the canvas group on Canvas/Menu/Locked is not)"},
                      TapCase{"Pass", "the canvas group on Canvas/Menu/Ghost lets touches through"},
                      TapCase{"Under", "it is covered by Canvas/Menu/Cover at its centre"},
                      TapCase{"Far", "is off screen"},
                      TapCase{"Item", "2 visible nodes are named \"Item\" (Canvas/Dup1/Item, Canvas/Dup2/Item)"}));

TEST_F(UiScriptTest, TextAndVisibilityQueries) {
    std::string error;
    EXPECT_EQ(UiScript::NodeText("Label", error), "Level 3") << "what the player reads, markup taken out";
    EXPECT_EQ(UiScript::NodeText("Start", error), "Level 3") << "the only text below a button";
    EXPECT_FALSE(UiScript::NodeText("Logo", error));
    EXPECT_EQ(error, "Canvas/Menu/Logo has no text");

    EXPECT_EQ(UiScript::NodeVisible("Start", error), true);
    // False is an answer about a node that exists; a node that cannot be found gives an empty
    // result and an error, as Ghost2 does below.
    EXPECT_EQ(UiScript::NodeVisible("Back", error), false);
    EXPECT_EQ(UiScript::NodeVisible("Secret", error), false) << "faded to nothing";
    Node("Canvas/Menu/Faded")->SetActive(false);
    EXPECT_EQ(UiScript::NodeVisible("Canvas/Menu/Faded", error), false);
    EXPECT_FALSE(UiScript::NodeVisible("Ghost2", error));
    EXPECT_EQ(error, "no node named \"Ghost2\"");
}

// Look-ups by name are remembered between calls; a node made, hidden, moved or
// destroyed since must still be seen as it is now.
TEST_F(UiScriptTest, NameLookUpsFollowTheTreeAsItChanges) {
    std::string error;
    // Asked before the node exists, so a remembered "not found" would show up in the look-up after
    // its creation.
    EXPECT_EQ(UiScript::NodeVisible("Late", error), std::nullopt);
    GameObject* late = GameObject::Create("Late", Node("Canvas/Menu")->transform());
    EXPECT_EQ(UiScript::ResolveNode("Late", error), late) << error;
    EXPECT_EQ(UiScript::NodeVisible("Late", error), true);
    late->SetActive(false);
    EXPECT_EQ(UiScript::NodeVisible("Late", error), false);
    // Late is inactive at this point, so the new node of the same name is the only candidate that
    // can be seen.
    GameObject* second = GameObject::Create("Late", Node("Canvas/Menu/Shop")->transform());
    EXPECT_EQ(UiScript::ResolveNode("Late", error), second) << "the only visible one of two";
    // Now both are visible, and the look-up must refuse instead of staying with its earlier
    // answer.
    late->SetActive(true);
    EXPECT_EQ(UiScript::ResolveNode("Late", error), nullptr);
    EXPECT_NE(error.find("2 visible nodes are named \"Late\""), std::string::npos) << error;
    // The node is gone at once and not at the end of a frame, so an answer remembered from before
    // would point to a destroyed object.
    engine::Runtime::Current().DestroyImmediate(second);
    EXPECT_EQ(UiScript::ResolveNode("Late", error), late) << error;
}

TEST_F(UiScriptTest, FindNodeBindsFieldsOrSaysWhatIsWrong) {
    GameObject* menu = Node("Canvas/Menu");
    EXPECT_EQ(FindNode<Button>(menu, "Start"), Node("Canvas/Menu/Start")->GetComponent<Button>());
    EXPECT_EQ(FindNode<GameObject>(menu, "Back")->name, "Back") << "inactive nodes are found too";
    // The path starts below the node that is passed in, so it does not name Canvas, although the
    // full path of the result does.
    EXPECT_EQ(FindNode<GameObject>(root, "Dup1/Item")->Path(), "Canvas/Dup1/Item");

    // Returns the text of the error, or "no error" if the binding succeeds, so a missing exception
    // shows up as a plain mismatch. Other kinds of exception are not caught and fail the test.
    auto messageOf = [](auto&& bind) -> std::string {
        try {
            bind();
        } catch (const TemplateError& ex) {
            return ex.what();
        }
        return "no error";
    };
    // Here the node exists and lacks the component, so the message starts with the node's own
    // path. In the cases below no single node is found, and the message starts with the place
    // where the search began.
    EXPECT_EQ(messageOf([&] { FindNode<Text>(menu, "Start"); }), "Canvas/Menu/Start: has no engine::Text");
    EXPECT_EQ(messageOf([&] { FindNode<Text>(menu, "startBtnText"); }), "Canvas/Menu: no node named \"startBtnText\"");
    EXPECT_EQ(messageOf([&] { FindNode<GameObject>(root, "Item"); }),
              "Canvas: 2 nodes named \"Item\" (Canvas/Dup1/Item, Canvas/Dup2/Item); use a path");
    EXPECT_EQ(messageOf([&] { FindNode<GameObject>(root, "Dup3/Item"); }), "Canvas: no node at path \"Dup3/Item\"");
}

}  // namespace
}  // namespace engine
