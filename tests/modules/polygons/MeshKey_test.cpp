/*
 * Checks when two mesh keys count as equal and what a key stores for parts that are switched off.
 * Parts holds one full set of key inputs at their defaults, so a test alters one input, builds a
 * key and compares it with an unaltered one. The table test covers single changes, the rotation
 * test covers unequal keys that share a hash, and the last test reads a key back and fills a mesh
 * from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <vector>

#include "PolygonFixtures.h"
#include "qmodules/polygons/MeshGenerator.h"

namespace qmodules::polygons {
namespace {

using namespace fixtures;
using engine::Color;
using engine::Vec2;
using Key = MeshGenerator::Key;

struct Parts {
    BodySettings body = BodySettings::DefaultValues();
    StrokeSettings stroke = StrokeSettings::DefaultValues();
    ShadowSettings shadow = ShadowSettings::DefaultValues();
    VerticesSettings vertices = VerticesSettings::DefaultValues();
    std::vector<Corner> corners = Rectangle(10, 10, 10, 10);
    Vec2 size{200, 80};

    // Builds the key from the current field values, so changes must be made before this call.
    Key MakeKey() const { return Key(body, stroke, shadow, vertices, corners, size); }
};

struct KeyCase {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; each works on the
    // Parts it is handed.
    void (*change)(Parts&);
    bool equal;
};

TEST(MeshGeneratorKey, EqualKeysHashAlikeAndAnyMeshChangeSplitsThem) {
    const KeyCase cases[] = {
        {"identical", [](Parts&) {}, true},
        {"negative zero offset",
         [](Parts& p) {
             // -0.0f equals 0.0f but has other bits, so a hash over the raw bits would give equal
             // keys different hashes.
             p.corners[0].offset = {-0.0f, -0.0f};
         },
         true},
        {"corner colour flag only", [](Parts& p) { p.corners[1].m_hasColorSerializedData = false; }, true},
        {"switched-off shadow, same hidden values", [](Parts&) {}, true},
        {"width", [](Parts& p) { p.size.x = 201; }, false},
        {"height", [](Parts& p) { p.size.y = 81; }, false},
        {"rounding", [](Parts& p) { p.corners[2].value = 11; }, false},
        {"rounding in percent", [](Parts& p) { p.corners[2].isPercentValue = true; }, false},
        {"corner colour", [](Parts& p) { p.corners[3].color = Color(1, 0, 0, 1); }, false},
        {"one more corner",
         [](Parts& p) {
             // The added corner sits on the left edge, at (-100, 0) for a 200 x 80 size. The
             // silhouette stays the same, yet the key must differ because the corner list does.
             p.corners.push_back(Corner::Create({}, {0, 0.5f}, 0, false));
         },
         false},
        {"body colour", [](Parts& p) { p.body.color(Color(0, 0, 1, 1)); }, false},
        {"stroke width", [](Parts& p) { p.stroke.width(4); }, false},
        {"stroke tiling", [](Parts& p) { p.stroke.tiling(true); }, false},
        {"shadow switched on", [](Parts& p) { p.shadow.hasShadow(true); }, false},
        {"units per vertex", [](Parts& p) { p.vertices.unitsPerVertexInRounds(5); }, false},
        {"maximum vertices", [](Parts& p) { p.vertices.maxVerticesInRound(16); }, false},
        // Hidden values of a switched-off part still count.
        {"switched-off shadow, other colour", [](Parts& p) { p.shadow.color(Color(0, 1, 0, 1)); }, false},
    };
    const Key base = Parts{}.MakeKey();
    for (const auto& c : cases) {
        Parts changed;
        c.change(changed);
        const Key other = changed.MakeKey();
        EXPECT_EQ(base == other, c.equal) << c.name;
        // Compared both ways round, since equality has to be symmetric.
        EXPECT_EQ(other == base, c.equal) << c.name;
        if (c.equal) {
            // Hashes are compared for equal keys alone; unequal keys are allowed to collide.
            EXPECT_EQ(std::hash<Key>{}(base), std::hash<Key>{}(other)) << c.name;
        }
    }
}

TEST(MeshGeneratorKey, SameCornersInAnotherOrderHashAlikeButDiffer) {
    Parts a;
    a.corners = Rectangle(10, 0, 0, 0);
    Parts b = a;
    // The list now starts at the top right. It still runs clockwise, with the rounded corner last
    // instead of first.
    std::rotate(b.corners.begin(), b.corners.begin() + 1, b.corners.end());
    EXPECT_EQ(a.MakeKey().GetHashCode(), b.MakeKey().GetHashCode());
    EXPECT_FALSE(a.MakeKey() == b.MakeKey());

    // Both keys land in the same bucket, so the set has to tell them apart with operator==. The
    // third entry repeats the first and is dropped, which leaves 2.
    std::unordered_set<Key> keys{a.MakeKey(), b.MakeKey(), a.MakeKey()};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(MeshGeneratorKey, SwitchedOffPartsAreZeroedInTheKey) {
    Parts p;
    p.body = BodySettings::WithoutBody();
    p.stroke = StrokeSettings::WithoutStroke();
    const Key key = p.MakeKey();
    EXPECT_EQ(key.body().color(), Color(0, 0, 0, 0));
    EXPECT_FLOAT_EQ(key.stroke().width(), 0);
    // The default shadow is off but its settings hold a width of 5; the key stores 0 instead.
    EXPECT_FLOAT_EQ(key.shadow().width(), 0);
    EXPECT_FALSE(key.strokeConnectedToBody());
    EXPECT_TRUE(Parts{}.MakeKey().strokeConnectedToBody());

    // With body, stroke and shadow off, filling must add no vertices.
    CustomVertexHelper mesh;
    MeshGenerator::FillMesh(key, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

}  // namespace
}  // namespace qmodules::polygons
