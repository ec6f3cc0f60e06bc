/*
 * Builds small trees of scene objects under a headless app and compares the world and local values
 * of their transforms with numbers worked out by hand. The parameterised cases place a grandparent
 * and a parent, read a child's world position and scale through both, then write a world position
 * back. The remaining tests change parents and scales and look at what moves, what stays and what
 * is refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HeadlessApp.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// In floats a quarter turn leaves a tiny remainder where the expected value is 0, so an exact
// comparison would fail.
constexpr float EPS = 1e-4f;

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, EPS);
    EXPECT_NEAR(actual.y, expected.y, EPS);
    EXPECT_NEAR(actual.z, expected.z, EPS);
}

struct Placement {
    Vec3 position;
    Vec3 scale = Vec3::One();
    float angle = 0.0f;
};

// A Placement given as {} means origin, scale one and no turn, and {{10, 0, 0}} only moves.
// expectedScale can be left out where no ancestor scales.
struct ChainCase {
    const char* name;
    Placement grandparent;
    Placement parent;
    Vec3 childLocal;
    Vec3 expectedWorld;
    Vec3 expectedScale = Vec3::One();
};

// A failing case prints as this line rather than as its bytes.
void PrintTo(const ChainCase& c, std::ostream* out) { *out << c.name; }

class TransformChain : public test::HeadlessAppTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(TransformChain, WorldValuesComposeUpTheParents) {
    const ChainCase& c = GetParam();
    SceneObject& grandparent = SceneObject::Create("Grandparent");
    SceneObject& parent = grandparent.CreateChild("Parent");
    SceneObject& child = parent.CreateChild("Child");
    for (auto [object, placement] : {std::pair{&grandparent, c.grandparent}, std::pair{&parent, c.parent}}) {
        object->GetTransform().SetLocalPosition(placement.position);
        object->GetTransform().SetLocalScale(placement.scale);
        object->GetTransform().SetLocalAngle(placement.angle);
    }
    Transform& transform = child.GetTransform();
    transform.SetLocalPosition(c.childLocal);

    ExpectNear(transform.Position(), c.expectedWorld);
    ExpectNear(transform.WorldScale(), c.expectedScale);
    ExpectNear(transform.LocalPosition(), c.childLocal);

    // Setting the world position back gives the same local position, under any chain.
    transform.SetPosition({7.0f, -3.0f, 2.0f});
    ExpectNear(transform.Position(), {7.0f, -3.0f, 2.0f});
    // The parent's inverse takes the world point back through both ancestors, so it must give the
    // local value that SetPosition stored.
    ExpectNear(parent.GetTransform().InverseTransformPoint(transform.Position()), transform.LocalPosition());
}

// Expected values are worked from the child outwards. In Scaled, (1, 1, 1) times the parent's (1,
// 3, 1) plus (1, 0, 0) is (2, 3, 1), which the grandparent doubles to (4, 6, 2). In
// RotatedAndScaled the parent turns (1, 0, 0) into (0, 1, 0); the grandparent doubles it, turns it
// to (-2, 0, 0) and adds (5, 5, 0), giving (3, 5, 0). The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformChain,
    ::testing::Values(ChainCase{"Identity", {}, {}, {1, 2, 3}, {1, 2, 3}},
                      ChainCase{"Translated", {{10, 0, 0}}, {{0, 5, 1}}, {1, 1, 1}, {11, 6, 2}},
                      ChainCase{
                          "Scaled", {{0, 0, 0}, {2, 2, 2}}, {{1, 0, 0}, {1, 3, 1}}, {1, 1, 1}, {4, 6, 2}, {2, 6, 2}},
                      ChainCase{"Rotated", {{0, 0, 0}, Vec3::One(), 90.0f}, {{1, 0, 0}}, {1, 0, 0}, {0, 2, 0}},
                      ChainCase{"RotatedAndScaled",
                                {{5, 5, 0}, {2, 2, 1}, 90.0f},
                                {{0, 0, 0}, Vec3::One(), 90.0f},
                                {1, 0, 0},
                                {3, 5, 0},
                                {2, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

class TransformParenting : public test::HeadlessAppTest {};

TEST_F(TransformParenting, ReparentingKeepsWorldOrLocalValuesAsAsked) {
    SceneObject& holder = SceneObject::Create("Holder");
    holder.GetTransform().SetLocalPosition({10, 0, 0});
    holder.GetTransform().SetLocalScale({2, 2, 2});

    SceneObject& kept = SceneObject::Create("KeepsWorld");
    kept.GetTransform().SetLocalPosition({4, 4, 0});
    kept.SetParent(&holder, true);
    ExpectNear(kept.GetTransform().Position(), {4, 4, 0});
    ExpectNear(kept.GetTransform().WorldScale(), {1, 1, 1});
    // The local value undoes the holder: (4 - 10) / 2 = -3 and 4 / 2 = 2.
    ExpectNear(kept.GetTransform().LocalPosition(), {-3, 2, 0});

    SceneObject& local = SceneObject::Create("KeepsLocal");
    local.GetTransform().SetLocalPosition({4, 4, 0});
    local.GetTransform().SetParent(&holder.GetTransform(), false);
    ExpectNear(local.GetTransform().LocalPosition(), {4, 4, 0});
    // The kept local values now go through the holder: 10 + 2 * 4 = 18 and 2 * 4 = 8.
    ExpectNear(local.GetTransform().Position(), {18, 8, 0});

    // Back to a root, in the same scene.
    kept.SetParent(nullptr);
    EXPECT_EQ(kept.Parent(), nullptr);
    EXPECT_EQ(&kept.GetScene(), &holder.GetScene());
    // Without its second argument SetParent keeps the world position; keeping the local one would
    // give (-3, 2, 0) here.
    ExpectNear(kept.GetTransform().Position(), {4, 4, 0});
}

TEST_F(TransformParenting, CyclesAreRefused) {
    SceneObject& parent = SceneObject::Create("Parent");
    SceneObject& child = parent.CreateChild("Child");
    // A loop has no root, so a walk up the parents would never end. Both calls must return and
    // leave the tree as it was.
    parent.SetParent(&child);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

TEST_F(TransformParenting, AZeroScaleParentNeverProducesNaN) {
    SceneObject& flat = SceneObject::Create("Flat");
    flat.GetTransform().SetLocalScale({0, 1, 1});
    SceneObject& child = flat.CreateChild("Child");
    child.GetTransform().SetLocalPosition({3, 1, 0});

    // Turning a world position into a local one divides by the parent's scale, which is 0 in x
    // here.
    child.GetTransform().SetPosition({5, 5, 5});
    const Vec3 local = child.GetTransform().LocalPosition();
    EXPECT_FALSE(std::isnan(local.x) || std::isnan(local.y) || std::isnan(local.z));
    // x cannot be reached through a zero scale and keeps its value; z still can.
    EXPECT_FLOAT_EQ(local.x, 3.0f);
    EXPECT_FLOAT_EQ(local.z, 5.0f);
}

}  // namespace
}  // namespace engine
