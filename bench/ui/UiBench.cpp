// Interface costs per frame: drawing a HUD-sized screen (120 widgets, 24 texts, 4 cooldown
// sweeps) alone and over a world of 2000 other nodes, a raycast into it, and one radial sweep's pieces.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/NullRenderer.h"
#include "platform/render_nodes/RenderScene.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Node.h"
#include "platform/scene/Runtime.h"
#include "platform/store/MemoryStore.h"
#include "platform/text/TextService.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiFill.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiRenderer.h"
#include "platform/ui/UiText.h"

namespace lf {
namespace {

// Builds one HUD in a runtime that is never stepped: the benchmarks call the interface renderer
// and the event system directly, so no other frame work enters the figures.
class HudWorld {
 public:
  explicit HudWorld(int worldNodes) : resources_("/nonexistent"), runtime_(store_, resources_, registry_, 1), scene_(runtime_, renderer_),
               events_(runtime_, {.readInputEachFrame = false}), ui_(runtime_, scene_) {
    runtime_.SetService<UiScreen>(&screen_);
    runtime_.SetService<TextService>(&text_);
    // Props carry no components. They only enlarge the scene, so comparing 0 with 2000 of them
    // shows what unrelated nodes cost the interface.
    for (int i = 0; i < worldNodes; ++i) runtime_.scene().CreateNode("Prop" + std::to_string(i));
    Node* root = runtime_.scene().CreateNode("Hud");
    root->AddComponent<UiCanvas>();
    // Each of the 6 panels has its own image and 19 items, giving 6 x 20 = 120 widgets. Items 0,
    // 5, 10 and 15 get a label, giving 6 x 4 = 24 texts, whose nodes come on top of the 120.
    for (int panel = 0; panel < 6; ++panel) {
      Node* group = Widget(*root, {{0, 0}, {0, 0}, {0, 0}, {20.0f + panel * 100.0f, 20}, {90, 300}});
      group->AddComponent<UiImage>()->color = {0, 0, 0, 0.5f};
      for (int i = 0; i < 19; ++i) {
        Node* item = Widget(*group, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 4.0f + i * 15.0f}, {-8, 12}});
        auto* image = item->AddComponent<UiImage>();
        // The first item of panels 0 to 3 becomes a partial sweep, which makes the four cooldowns;
        // as item 0 it gets a label too.
        if (i == 0 && panel < 4) {
          image->type = UiImageType::Filled;
          image->fill = {UiFillMethod::Radial360, UiFillOrigin::Top, 0.37f};
        }
        item->AddComponent<UiButton>();
        if (i % 5 == 0) {
          auto* label = Widget(*item, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}})->AddComponent<UiText>();
          label->text = "Potion x3";
          label->fontSize = 10.0f;
        }
      }
    }
  }

  // Adds the UiRect with its layout first, so callers put images, buttons and texts on a node that
  // is already placed. The runtime's scene creates the node, and callers must not delete it.
  Node* Widget(Node& parent, const UiRectLayout& layout) {
    Node* node = runtime_.scene().CreateNode("Widget", &parent);
    node->AddComponent<UiRect>()->layout = layout;
    return node;
  }

  UiRenderer& ui() { return ui_; }
  UiEventSystem& events() { return events_; }

 private:
  // Members are constructed in this order, whatever the initializer list says: the registry, store
  // and resources must precede the runtime that takes them, and the scene and renderer must
  // precede ui_.
  ComponentRegistry registry_;
  MemoryStore store_;
  Resources resources_;
  Runtime runtime_;
  NullRenderer renderer_;
  RenderScene scene_;
  UiScreen screen_{{1920, 1080}, 160, {}};
  TextService text_;
  UiEventSystem events_;
  UiRenderer ui_;
};

void BM_DrawHud(benchmark::State& state) {
  HudWorld world(static_cast<int>(state.range(0)));
  std::vector<ScreenQuad> quads;
  for (auto _ : state) {
    // Emptied but not freed, so after the first iteration the vector's growth is hardly part of
    // the time. The counter below reads the quads of the last iteration alone.
    quads.clear();
    world.ui().AppendQuads(quads);
    benchmark::DoNotOptimize(quads.data());
  }
  state.counters["quads"] = static_cast<double>(quads.size());
}
BENCHMARK(BM_DrawHud)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RaycastHud(benchmark::State& state) {
  HudWorld world(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(world.events().Raycast({300, 900}));
}
BENCHMARK(BM_RaycastHud)->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_RadialSweep(benchmark::State& state) {
  std::vector<ScreenRect> parts;
  // The same fill as the HUD's sweeps, so this figure can be set against the whole drawing.
  const UiFill fill{UiFillMethod::Radial360, UiFillOrigin::Top, 0.37f};
  for (auto _ : state) {
    parts.clear();
    AppendFilledParts({0, 0, 128, 128}, fill, parts);
    benchmark::DoNotOptimize(parts.data());
  }
  state.counters["pieces"] = static_cast<double>(parts.size());
}
BENCHMARK(BM_RadialSweep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lf

BENCHMARK_MAIN();
