// Every weapon of the weapon table has a thrown template the aiming component
// can name, "Weapon/<ID>", of the kind its name tells, with effects that load.
#include "WeaponScene.h"
#include "combat/Bomb.h"
#include "combat/Gravitation.h"
#include "platform/render/SpriteRenderer.h"

namespace weapon_test {
namespace {

TEST_F(WeaponScene, EveryWeaponHasAThrownTemplateOfItsKindWithItsEffects) {
    for (const Prop_struct& row : ReadProp::init->Prop) {
        SCOPED_TRACE(row.ID);
        engine::GameObject* obj = runtime->Templates().Instantiate("Weapon/" + std::to_string(row.ID));
        ASSERT_NE(obj, nullptr);
        EXPECT_NE(obj->GetComponent<Weapon>(), nullptr);
        AiHurt* hurt = obj->GetComponent<AiHurt>();
        ASSERT_NE(hurt, nullptr);
        auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite->sprite, nullptr);
        const std::string& icon = row.Icon;
        const std::string  name = obj->name;
        // Calling rfind with position 0 can match only at the very start, so this asks whether the
        // icon name begins with the prefix.
        if (icon.rfind("Injector", 0) == 0) {
            EXPECT_NE(name.find("Needle"), std::string::npos) << name;
        }
        if (icon.rfind("Rocket", 0) == 0) {
            EXPECT_NE(name.find("Rocket"), std::string::npos) << name;
        }
        if (icon.rfind("Bomb", 0) == 0) {
            // Gravity weapons share the Bomb icon prefix with ordinary bombs; a cooldown above 0
            // in the row is what tells them apart, and it decides both the object name and the
            // effect component expected.
            const bool well = row.CdTime > 0;
            EXPECT_NE(name.find(well ? "Ball" : "Boom"), std::string::npos) << name;
            // Must stop the test here, since effect[0] is read next.
            ASSERT_FALSE(hurt->effect.empty());
            // The first effect is created to look at its components; the loop further down only
            // checks that each listed template exists.
            engine::GameObject* fx = runtime->Templates().Instantiate(hurt->effect[0]);
            ASSERT_NE(fx, nullptr);
            if (well)
                EXPECT_NE(fx->GetComponent<Gravitation>(), nullptr) << "the gravity weapon opens a well";
            else
                EXPECT_NE(fx->GetComponent<Bomb>(), nullptr) << "a bomb's burst deals the blast";
            engine::Destroy(fx);
        }
        // Runs for every kind of weapon; an empty list passes, as only the bombs are required to
        // have an effect.
        for (const std::string& effect : hurt->effect) EXPECT_TRUE(runtime->Templates().Exists(effect)) << effect;
        engine::Destroy(obj);
    }
}

}  // namespace
}  // namespace weapon_test
