// The world bars: their meshes as built (vertex order, triangles, the border behind the bar) and
// the recolouring by progress (which columns or segments empty, clamping), through the null
// renderer the headless game uses; a bar without a renderer keeps the same colours.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderComponents.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/scene/RuntimeTestFixture.h"
#include "presentation/bars/BarComponents.h"
#include "presentation/bars/DynamicCircleBar.h"
#include "presentation/bars/DynamicLinearBar.h"

namespace lf {
namespace {

// Creates bars on nodes of a headless runtime and compares their meshes and colours with values
// worked out by hand. Geometry is read from the bar's own mesh data, while colours are mostly read
// back from the null renderer, so a recolouring that does not reach the renderer fails. Both kinds
// of bar store two vertices per column or segment, and the colour checks read those pairs. The
// render scene links bars to the renderer: a bar made after it is gone has no mesh handle.
const glm::vec4 GREEN{0, 1, 0, 1};
const glm::vec4 RED{1, 0, 0, 1};
const glm::vec4 BLACK{0, 0, 0, 1};
const glm::vec4 WHITE{1, 1, 1, 1};

class BarsTest : public ::testing::Test, protected test::RuntimeFixture {
 protected:
  BarsTest() {
    RegisterRenderComponents(registry_);
    RegisterBarComponents(registry_);
    render_ = std::make_unique<RenderScene>(runtime(), renderer_);
  }
  // The render scene is built on the runtime and renderer_, so it goes first, while both still
  // exist.
  ~BarsTest() override { render_.reset(); }

  template <typename T>
  T& Make() {
    return *runtime().scene().CreateNode("Bar")->AddComponent<T>();
  }
  // The colours the renderer holds for the bar's mesh.
  const std::vector<glm::vec4>& Drawn(const ProceduralBar& bar) {
    const MeshData* mesh = renderer_.FindMesh(bar.meshHandle());
    // An ASSERT would need a function returning void, so a lost mesh is only recorded here and the
    // function still returns a value.
    EXPECT_NE(mesh, nullptr);
    // Static because a reference is returned: a plain local would be gone before the caller reads
    // it.
    static const std::vector<glm::vec4> none;
    return mesh ? mesh->colors : none;
  }
  // Per column (or segment) of a bar: 1 when both its vertices show `second`, 0 when both show
  // `first`; -1 for anything else.
  static std::vector<int> Columns(const std::vector<glm::vec4>& colors, int count, const glm::vec4& first,
                                  const glm::vec4& second) {
    std::vector<int> columns;
    // Column i owns vertices 2i and 2i + 1, so column 3 is vertices 6 and 7. The list must hold at
    // least 2 × count colours; a border stored after them is not looked at.
    for (int i = 0; i < count; ++i) {
      const glm::vec4& a = colors[2 * i];
      const glm::vec4& b = colors[2 * i + 1];
      columns.push_back(a == second && b == second ? 1 : a == first && b == first ? 0 : -1);
    }
    return columns;
  }

  NullRenderer renderer_;
  std::unique_ptr<RenderScene> render_;
};

TEST_F(BarsTest, TheLinearBarIsItsColumnsThenTheBorderBehindThem) {
  DynamicLinearBar& bar = Make<DynamicLinearBar>();
  const MeshData& mesh = bar.meshData();
  // Eight segments need nine columns of two vertices, plus four for the border: 22. Each segment
  // is two triangles, and so is the border: 18.
  ASSERT_EQ(mesh.vertexCount(), 2u * 9u + 4u);
  EXPECT_EQ(mesh.triangleCount(), 2u * 8u + 2u);
  EXPECT_EQ(mesh.positions[0], glm::vec3(-0.5f, 0.25f, 0.0f)) << "column 0, top";
  EXPECT_EQ(mesh.positions[1], glm::vec3(-0.5f, -0.25f, 0.0f)) << "column 0, bottom";
  EXPECT_EQ(mesh.positions[17], glm::vec3(0.5f, -0.25f, 0.0f)) << "column 8, bottom";
  // Vertex 2 is the top of column 1: u has already reached 1 after one segment, not at the far end
  // of the bar.
  EXPECT_EQ(mesh.uvs[2], glm::vec2(1.0f, 1.0f));
  // The border follows the 18 column vertices and reaches 0.05 past the bar on each side: 0.5
  // becomes 0.55 and 0.25 becomes 0.3.
  EXPECT_EQ(mesh.positions[18], glm::vec3(-0.55f, 0.3f, -0.01f)) << "the border, 0.01 behind";
  EXPECT_EQ(mesh.positions[21], glm::vec3(0.55f, -0.3f, -0.01f));
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.begin(), mesh.indices.begin() + 6),
            (std::vector<std::uint32_t>{0, 1, 2, 1, 3, 2}));
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.end() - 6, mesh.indices.end()),
            (std::vector<std::uint32_t>{18, 19, 20, 19, 21, 20})) << "the border's triangles, shifted";
  EXPECT_EQ(bar.meshRenderer()->meshHandle(), bar.meshHandle()) << "the renderer draws the procedural mesh";
  EXPECT_EQ(Drawn(bar)[20], BLACK);
}

TEST_F(BarsTest, TheLinearBarEmptiesFromTheLeftAndClampsItsProgress) {
  DynamicLinearBar& bar = Make<DynamicLinearBar>();
  const std::size_t meshes = renderer_.meshCount();
  struct Case {
    float progress;
    std::vector<int> columns;
  };
  // The leftmost ⌊(1 − progress) × 9⌋ columns take the second colour, so the first one turns only
  // once progress falls to about 0.889. Not-a-number has its own row because every ordered
  // comparison with it is false, and a plain clamp can let it through.
  const std::vector<Case> cases = {
      {0.5f, {1, 1, 1, 1, 0, 0, 0, 0, 0}},   // k = ⌊0.5 × 9⌋ = 4
      {1.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {0.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {7.0f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},   // as 1
      {-2.0f, {1, 1, 1, 1, 1, 1, 1, 1, 1}},  // as 0
      {0.9f, {0, 0, 0, 0, 0, 0, 0, 0, 0}},   // k = ⌊0.1 × 9⌋ = 0
      {0.85f, {1, 0, 0, 0, 0, 0, 0, 0, 0}},  // k = ⌊0.15 × 9⌋ = 1
      {std::nanf(""), {1, 1, 1, 1, 1, 1, 1, 1, 1}},  // not a number: as 0
  };
  // One bar runs through all the rows, so columns must also change back: the row for 7 follows one
  // that emptied the whole bar.
  for (const Case& c : cases) {
    bar.SetProgress(c.progress);
    EXPECT_EQ(Columns(Drawn(bar), 9, GREEN, RED), c.columns) << "progress " << c.progress;
    for (int v = 18; v < 22; ++v) EXPECT_EQ(Drawn(bar)[v], BLACK) << "the border keeps its colour";
  }
  EXPECT_EQ(renderer_.meshCount(), meshes) << "recolouring builds no geometry";
}

TEST_F(BarsTest, ARebuiltLinearBarWithMoreSegmentsRecoloursAllOfThem) {
  DynamicLinearBar& bar = Make<DynamicLinearBar>();
  // Emptied before the rebuild, so a new mesh that fell back to the first colour would show up
  // below.
  bar.SetProgress(0.0f);
  bar.segments = 12;
  bar.RebuildMesh();
  ASSERT_EQ(bar.meshData().vertexCount(), 2u * 13u + 4u);
  EXPECT_EQ(renderer_.meshCount(), 1u) << "the same mesh, updated";
  EXPECT_EQ(Columns(Drawn(bar), 13, GREEN, RED), std::vector<int>(13, 1)) << "the last progress shown on the new mesh";
  // Going back to full catches a column count kept from the old mesh: only columns 0 to 8 would
  // change, and 9 to 12 would stay red.
  bar.SetProgress(1.0f);
  EXPECT_EQ(Columns(Drawn(bar), 13, GREEN, RED), std::vector<int>(13, 0));
}

TEST_F(BarsTest, TheLinearBarHidesByItsRendererTheCircleBarDoesNotHide) {
  DynamicLinearBar& linear = Make<DynamicLinearBar>();
  linear.SetVisible(false);
  EXPECT_FALSE(linear.meshRenderer()->enabled());
  linear.SetVisible(true);
  EXPECT_TRUE(linear.meshRenderer()->enabled());
  DynamicCircleBar& circle = Make<DynamicCircleBar>();
  circle.SetVisible(false);
  EXPECT_TRUE(circle.meshRenderer()->enabled());
}

TEST_F(BarsTest, TheCircleBarIsARingClosedOnItsFirstSegment) {
  DynamicCircleBar& bar = Make<DynamicCircleBar>();
  const MeshData& mesh = bar.meshData();
  // Sixteen segments of an outer and an inner vertex. A closed ring has as many quads as segments,
  // hence 16 × 2 triangles.
  ASSERT_EQ(mesh.vertexCount(), 32u);
  EXPECT_EQ(mesh.triangleCount(), 32u);
  EXPECT_NEAR(glm::distance(mesh.positions[0], glm::vec3(0, 0, 1)), 0.0f, 1e-6f) << "outer";
  EXPECT_NEAR(glm::distance(mesh.positions[1], glm::vec3(0, 0, 0.9f)), 0.0f, 1e-6f) << "inner";
  // Segments are 22.5 degrees apart, so segment 4, whose outer vertex is number 8, lies at 90
  // degrees: from +z round to +x.
  EXPECT_NEAR(glm::distance(mesh.positions[8], glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << "segment 4: a quarter turn about up";
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.indices.end() - 6, mesh.indices.end()),
            (std::vector<std::uint32_t>{30, 0, 31, 31, 0, 1})) << "the last segment joins back to vertices 0 and 1";
}

TEST_F(BarsTest, TheCircleBarEmptiesFromItsFirstSegment) {
  DynamicCircleBar& bar = Make<DynamicCircleBar>();
  bar.SetProgress(0.25f);  // k = 12
  // k = ⌊0.75 × 16⌋ = 12, so segments 0 to 11 turn black and 12 to 15 stay white.
  std::vector<int> expected(16, 0);
  for (int i = 0; i < 12; ++i) expected[i] = 1;
  EXPECT_EQ(Columns(Drawn(bar), 16, WHITE, BLACK), expected);
  bar.SetProgress(3.0f);
  EXPECT_EQ(Columns(Drawn(bar), 16, WHITE, BLACK), std::vector<int>(16, 0));
  bar.SetProgress(-1.0f);
  EXPECT_EQ(Columns(Drawn(bar), 16, WHITE, BLACK), std::vector<int>(16, 1));
}

TEST_F(BarsTest, WithoutARendererTheBarKeepsItsColours) {
  // Dropped before the bar is made, so that the bar has no renderer from the start.
  render_.reset();
  DynamicLinearBar& bar = Make<DynamicLinearBar>();
  EXPECT_FALSE(bar.meshHandle());
  bar.SetProgress(0.5f);
  // Read from the bar itself, since there is no mesh handle to look up in the renderer.
  EXPECT_EQ(Columns(bar.colors(), 9, GREEN, RED), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0}));
}

TEST_F(BarsTest, ABarFromATemplateReadsItsFieldsAndFreesItsMesh) {
  WriteContent("templates/TestBar.json", R"({"name": "TestBar", "components": [
    {"type": "MeshRenderer", "unlit": true},
    {"type": "DynamicLinearBar", "segments": 4, "barSize": {"x": 2, "y": 0.2}, "firstColor": "#0000ff"}]})");
  Node* node = runtime().Instantiate("TestBar", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  ASSERT_NE(node, nullptr);
  auto* bar = node->GetComponent<DynamicLinearBar>();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->meshData().vertexCount(), 2u * 5u + 4u);
  // The corner is half of barSize, 2 by 0.2, which shows that the template's fields were read
  // before the mesh was built.
  EXPECT_EQ(bar->meshData().positions[0], glm::vec3(-1.0f, 0.1f, 0.0f));
  EXPECT_EQ(Drawn(*bar)[0], glm::vec4(0, 0, 1, 1));
  EXPECT_EQ(node->GetComponent<MeshRenderer>()->meshHandle(), bar->meshHandle()) << "the template's own renderer";
  const std::size_t meshes = renderer_.meshCount();
  node->Destroy();
  // The mesh has to be gone once a frame has run after Destroy, not straight after the call.
  runtime().Frame(1.0f / 60.0f);
  EXPECT_EQ(renderer_.meshCount(), meshes - 1);
}

}  // namespace
}  // namespace lf
