#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/time/Runtime.h"

namespace engine {
namespace {

// Art must be drawn where the game thinks its points are: the matrix the
// renderers use agrees with Transform::TransformPoint, skew of a rotated
// non-uniform parent and mirroring included.
TEST(Renderer, WorldMatrixAgreesWithTheTransform) {
    Runtime     runtime;
    GameObject* root                 = GameObject::Create("Root");
    root->transform()->localPosition = {1, -2, 0};
    root->transform()->localEulerZ   = 30;
    root->transform()->localScale    = {2, 0.5f, 1};
    GameObject* mid                  = GameObject::Create("Mid", root->transform());
    mid->transform()->localPosition  = {0.5f, 1, 0};
    mid->transform()->localEulerZ    = -75;
    mid->transform()->localScale     = {-1, 1.5f, 1};
    GameObject* leaf                 = GameObject::Create("Leaf", mid->transform());
    leaf->transform()->localPosition = {-0.25f, 0.4f, 0};
    leaf->transform()->localEulerZ   = 10;

    Affine2D m = Renderer::WorldMatrix(*leaf->transform());
    for (Vector2 p : {Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 1}, Vector2{-0.7f, 2.3f}}) {
        Vector3 expected = leaf->transform()->TransformPoint({p.x, p.y, 0});
        Vector2 actual   = m.Apply(p);
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    }
    EXPECT_TRUE(m.Mirrors()) << "one negative scale in the chain";
}

}  // namespace
}  // namespace engine
