// Object and component lifetime: callback order, activation, deferred destruction and Ref.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/time/Runtime.h"
#include "platform/time/Time.h"

using namespace engine;

namespace {

// Where Note writes while a test runs. It is a plain global because the probes are made by
// AddComponent and know nothing of the fixture.
std::vector<std::string>* journal = nullptr;

// Drops the entry when no journal is set, so a callback that comes outside a fixture's lifetime is
// harmless.
void Note(std::string what) {
    if (journal) journal->push_back(std::move(what));
}

// Writes each callback it receives as "id.Callback". The id is read at the moment of the call, so
// a probe renamed after AddComponent keeps its earlier entries under "p" and writes the later ones
// under the new name.
struct Probe : Component {
    std::string id = "p";
    void        Awake() override { Note(id + ".Awake"); }
    void        OnEnable() override { Note(id + ".OnEnable"); }
    void        Start() override { Note(id + ".Start"); }
    void        FixedUpdate() override { Note(id + ".FixedUpdate"); }
    void        Update() override { Note(id + ".Update"); }
    void        LateUpdate() override { Note(id + ".LateUpdate"); }
    void        OnDisable() override { Note(id + ".OnDisable"); }
    void        OnDestroy() override { Note(id + ".OnDestroy"); }
};

// The order of the members matters. The destructor body clears journal first, then runtime is
// destroyed, then events, so callbacks that fire while the runtime goes down are dropped and do
// not end up in a test's list.
class LifecycleTest : public ::testing::Test {
protected:
    LifecycleTest() { journal = &events; }
    ~LifecycleTest() override { journal = nullptr; }
    std::vector<std::string> events;
    Runtime                  runtime;
};

TEST_F(LifecycleTest, FirstFrameOrderIsAwakeEnableStartThenTheUpdates) {
    GameObject::Create("A")->AddComponent<Probe>();
    runtime.Tick(0.02);  // exactly one fixed step
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.FixedUpdate", "p.Update",
                                                "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenShown) {
    GameObject* o = GameObject::Create("A");
    o->SetActive(false);
    // The probe is added while its object is already hidden, which is what holds Awake back; the
    // frame that follows must leave the journal empty.
    o->AddComponent<Probe>();
    runtime.Tick(1.0 / 60);
    EXPECT_TRUE(events.empty());
    // SetActive itself runs Awake and OnEnable, with no Tick in between. Start is missing from the
    // expected list because it waits for a frame.
    o->SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(events.back(), "p.OnEnable");
    EXPECT_EQ(std::count(events.begin(), events.end(), "p.Awake"), 1);
}

TEST_F(LifecycleTest, RefIsNullAfterTheEndOfFrameDestructionAndNotBefore) {
    // Destroys its victim from inside a frame and looks at the handle again straight after, in the
    // same Update. That separates asking for destruction from the destruction itself, which the
    // checks after Tick cover.
    struct Destroyer : Component {
        Ref<GameObject> victim;
        bool            seenDuringFrame = false;
        void            Update() override {
            if (!victim) return;
            Destroy(victim.Get());
            seenDuringFrame = static_cast<bool>(victim);
        }
    };
    GameObject* victim = GameObject::Create("Victim");
    auto*       probe  = victim->AddComponent<Probe>();
    Ref<Probe>  probeRef(probe);
    auto*       destroyer = GameObject::Create("Destroyer")->AddComponent<Destroyer>();
    destroyer->victim     = victim;
    runtime.Tick(1.0 / 60);
    EXPECT_TRUE(destroyer->seenDuringFrame) << "still there until the end of the frame";
    EXPECT_FALSE(destroyer->victim);
    EXPECT_FALSE(probeRef) << "its components go with it";
    EXPECT_EQ(events.back(), "p.OnDestroy");
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    GameObject*     o = GameObject::Create("Stuck");
    Ref<GameObject> ref(o);
    Destroy(o, 1.0f);
    // 59 frames of 1/60 s make about 0.983 s, just short of the one second asked for.
    for (int i = 0; i < 59; ++i) runtime.Tick(1.0 / 60);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(0);
    for (int i = 0; i < 120; ++i) runtime.Tick(1.0 / 60);
    EXPECT_TRUE(ref) << "paused time does not count";
    Time::SetTimeScale(1);
    // Scaled time goes on from 59/60 s. The 60th frame lands on one second, where rounding could
    // fall either way, so a second one takes it to about 1.017 s.
    runtime.Tick(1.0 / 60);
    runtime.Tick(1.0 / 60);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    struct Counter : Component {
        int   steps = 0;
        float delta = -1;
        void  FixedUpdate() override {
            // Time::DeltaTime() is read inside FixedUpdate, where it must give the length of the
            // fixed step, 0.02, and not the 1/60 of the frame.
            ++steps;
            delta = Time::DeltaTime();
        }
    };
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    // 60 frames of 1/60 s are one second, and one second holds 50 steps of 0.02 s.
    for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60);
    EXPECT_EQ(counter->steps, 50);
    EXPECT_FLOAT_EQ(counter->delta, 0.02f);
    Time::SetTimeScale(0);
    for (int i = 0; i < 60; ++i) runtime.Tick(1.0 / 60);
    EXPECT_EQ(counter->steps, 50);
    Time::SetTimeScale(1);
    // Unclamped, five seconds would be 250 steps. The check sets only an upper bound, the
    // runtime's own maxFixedSteps for one frame.
    runtime.Tick(5.0);  // a long hitch is clamped and capped
    EXPECT_LE(counter->steps, 50 + runtime.Timing().maxFixedSteps);
}

TEST_F(LifecycleTest, FindByNameAndPathSeeOnlyActiveObjects) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* page   = GameObject::Create("UIMain", canvas->transform());
    GameObject* button = GameObject::Create("startBtnObj", page->transform());
    EXPECT_EQ(GameObject::Find("Canvas/UIMain/startBtnObj"), button);
    EXPECT_EQ(GameObject::Find("startBtnObj"), button);
    EXPECT_EQ(canvas->transform()->Find("UIMain/startBtnObj"), button->transform());
    // Only the page is switched off. The button's own flag is untouched, yet GameObject::Find must
    // miss it because a parent is hidden.
    page->SetActive(false);
    EXPECT_EQ(GameObject::Find("startBtnObj"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/UIMain/startBtnObj"), nullptr);
    EXPECT_EQ(canvas->transform()->Find("UIMain/startBtnObj"), button->transform())
        << "Transform.Find sees hidden ones";
}

TEST_F(LifecycleTest, WorldTransformsComposeThroughParents) {
    GameObject* parent                 = GameObject::Create("P");
    GameObject* child                  = GameObject::Create("C", parent->transform());
    parent->transform()->localPosition = {2, 1, 0};
    parent->transform()->localEulerZ   = 90;
    parent->transform()->localScale    = {2, 2, 1};
    child->transform()->localPosition  = {1, 0, 0};
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (2,
    // 1), which gives (2, 3).
    Vector3 world                      = child->transform()->Position();
    EXPECT_NEAR(world.x, 2, 1e-5);
    EXPECT_NEAR(world.y, 3, 1e-5);
    // The same chain backwards: for a world position of (0, 0) the local one has to become (-0.5,
    // 1).
    child->transform()->SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform()->Position().x, 0, 1e-5);
    EXPECT_NEAR(child->transform()->Position().y, 0, 1e-5);
    // Without a parent, local and world are the same, so localPosition must now hold the world
    // position and the angle must hold the 90 degrees that came from the parent.
    child->transform()->SetParent(nullptr);
    EXPECT_NEAR(child->transform()->localPosition.x, 0, 1e-5);
    EXPECT_NEAR(child->transform()->EulerZ(), 90, 1e-4) << "world pose is kept when re-parenting";
}

}  // namespace

namespace {

// The components an Update pass reaches, in order, by their ids.
std::vector<std::string> UpdateOrder(Runtime& runtime, std::vector<std::string>& events) {
    // Clearing first drops what the change itself caused, such as an OnEnable or OnDisable.
    events.clear();
    runtime.Tick(1.0 / 60);  // no fixed step: Update and LateUpdate only
    std::vector<std::string> updated;
    // The dot in the seven characters of ".Update" keeps out LateUpdate and FixedUpdate, whose
    // names also end in "Update". What stands before it is the id.
    for (const std::string& e : events)
        if (e.size() > 7 && e.compare(e.size() - 7, 7, ".Update") == 0) updated.push_back(e.substr(0, e.size() - 7));
    return updated;
}

}  // namespace

// The runtime keeps its list of active components between frames; every kind of
// change to the trees must reach the next pass, in hierarchy order.
TEST_F(LifecycleTest, EveryChangeToTheTreesReachesTheNextPassInHierarchyOrder) {
    // B is made before C, but C hangs under A. Hierarchy order is therefore a, c, b, which differs
    // from the order of creation.
    GameObject* a  = GameObject::Create("A");
    GameObject* b  = GameObject::Create("B");
    GameObject* c  = GameObject::Create("C", a->transform());
    Probe*      pa = a->AddComponent<Probe>();
    Probe*      pb = b->AddComponent<Probe>();
    Probe*      pc = c->AddComponent<Probe>();
    pa->id = "a", pb->id = "b", pc->id = "c";
    // One frame before the cases start, so that the first of them, which changes nothing, runs on
    // a list that has already been used.
    runtime.Tick(1.0 / 60);

    using Order = std::vector<std::string>;
    // The cases build on each other: each applies its change to the trees the one before left
    // behind, so they can't be reordered or removed singly.
    struct Case {
        const char*           change;
        std::function<void()> apply;
        Order                 expected;
    };
    // Filled by the case that makes D and read by the later one that destroys it. The lambdas
    // capture it by reference, so they see the value at the time they run.
    GameObject* made    = nullptr;
    const Case  cases[] = {
         {"nothing", [] {}, {"a", "c", "b"}},
         {"a component switched off", [&] { pc->SetEnabled(false); }, {"a", "b"}},
         {"and on again", [&] { pc->SetEnabled(true); }, {"a", "c", "b"}},
         {"an object hidden", [&] { a->SetActive(false); }, {"b"}},
         {"and shown", [&] { a->SetActive(true); }, {"a", "c", "b"}},
         {"re-parented", [&] { c->transform()->SetParent(b->transform()); }, {"a", "b", "c"}},
         {"re-ordered", [&] { b->transform()->SetAsFirstSibling(); }, {"b", "c", "a"}},
         {"an object made",
          [&] {
             made                            = GameObject::Create("D", a->transform());
             made->AddComponent<Probe>()->id = "d";
         },
          {"b", "c", "a", "d"}},
         {"a component destroyed", [&] { Destroy(pb); }, {"b", "c", "a", "d"}},  // gone at the end of the frame
         {"after the destruction", [] {}, {"c", "a", "d"}},
         {"an object destroyed", [&] { Destroy(made); }, {"c", "a", "d"}},
         {"after it", [] {}, {"c", "a"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        // Destroying pb takes only the component. Object B stays, with C under it as its child by
        // then, so c still comes ahead of a and d.
        k.apply();
        EXPECT_EQ(UpdateOrder(runtime, events), k.expected);
    }
}
