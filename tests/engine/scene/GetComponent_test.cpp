#include <gtest/gtest.h>

#include "HeadlessApp.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

// A base with two kinds below it, one of them final, and a final type of its own: the lookups
// that compare type tags and those that ask RTTI must agree on what "the first T" is.
struct Shape : Component {};
struct Square : Shape {};
struct Circle final : Shape {};
struct Label final : Component {};

class GetComponentTest : public test::HeadlessAppTest {};

TEST_F(GetComponentTest, AnswersTheFirstComponentOfTheTypeOrOfAKindBelowIt) {
    SceneObject& object = SceneObject::Create("Object");
    auto& square = object.AddComponent<Square>();
    auto& circle = object.AddComponent<Circle>();
    auto& shape = object.AddComponent<Shape>();

    EXPECT_EQ(object.GetComponent<Shape>(), &square);  // a kind below comes first in order
    EXPECT_EQ(object.GetComponent<Circle>(), &circle);
    EXPECT_EQ(object.GetComponent<Square>(), &square);
    EXPECT_EQ(object.GetComponent<const Circle>(), &circle);
    EXPECT_EQ(object.GetComponent<Label>(), nullptr);
    EXPECT_EQ(object.GetComponents<Shape>(), (std::vector<Shape*>{&square, &circle, &shape}));
    EXPECT_EQ(object.GetComponents<Circle>(), (std::vector<Circle*>{&circle}));

    auto& label = object.AddComponent<Label>();
    EXPECT_EQ(object.GetComponent<Label>(), &label);
    EXPECT_EQ(object.GetComponent<Component>(), &square);
}

TEST_F(GetComponentTest, FindsFinalTypesUpAndDownTheHierarchy) {
    SceneObject& root = SceneObject::Create("Root");
    SceneObject& middle = root.CreateChild("Middle");
    SceneObject& leaf = middle.CreateChild("Leaf");
    auto& top = root.AddComponent<Label>();
    leaf.AddComponent<Square>();
    auto& bottom = leaf.AddComponent<Label>();

    EXPECT_EQ(leaf.GetComponentInParent<Label>(), &bottom);
    EXPECT_EQ(middle.GetComponentInParent<Label>(), &top);
    EXPECT_EQ(middle.GetComponentInChildren<Label>(), &bottom);
    EXPECT_EQ(root.GetComponentsInChildren<Label>(), (std::vector<Label*>{&top, &bottom}));
}

// A graphic of its own, below the base the engine answers by its kind bit.
struct Badge : ui::Graphic {};

TEST_F(GetComponentTest, BasesWithAKindFindEveryKindBelowThemAndNothingElse) {
    SceneObject& object = SceneObject::Create("Object");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& badge = object.AddComponent<Badge>();
    auto& image = object.AddComponent<ui::Image>();

    EXPECT_EQ(object.GetComponents<ui::Graphic>(), (std::vector<ui::Graphic*>{&badge, &image}));
    EXPECT_EQ(object.GetComponent<Renderer>(), &sprite);
    EXPECT_EQ(ComponentCast<ui::Graphic>(&sprite), nullptr);
    EXPECT_EQ(ComponentCast<Renderer>(&image), nullptr);
    EXPECT_EQ(ComponentCast<Badge>(static_cast<Component*>(&badge)), &badge);
    EXPECT_EQ(ComponentCast<ui::Graphic>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
}  // namespace engine
