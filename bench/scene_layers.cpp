// Hand-made scenes: loading a 6,860 x 7,000 ground and drawing its first
// frame (items are loads; the target is 400 ms), a view step of one tile row
// and one column over it (items are frames; the target is 2 ms), drawing 200
// ground-layer and 2 x 200 overlay elements of large pictures, mostly off
// the screen (items are frames; the target is 3 ms), loading those 600
// elements of one picture, decoded once, beside the reference that decodes
// it for each element (items are loads), and the scene-number
// alias look-up over every number from 0 to 24999 (items are look-ups; the
// target is 100 ns). The counter kept_bytes is what the decoder keeps of the
// picture.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/files.h"
#include "scene/Scene_Elm_Unit.h"
#include "scene/Scene_Ground_Unit.h"
#include "scene/TVW_Scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/scene_writer.h"

namespace {

constexpr int32_t GroundWidth = 6860, GroundHeight = 7000;

// A data folder with the big ground "big" and the scenes "5000" and "5001"
// (the same record) of 200 large ground-layer pictures and 200 in each
// overlay layer, one picture spread over the scene.
struct SceneData {
  ScopedDataFolder Data;
  SceneData() {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MrgWriter grounds, records, pictures;
    grounds.Add("big", BuildJpegEntry(GroundWidth, GroundHeight, 3, 85));
    grounds.Write(DataFolder + "Pic\\SceneBG.mrg");
    std::vector<uint16_t> px(size_t(320) * 240);
    for (size_t i = 0; i < px.size(); ++i) px[i] = (i % 9 == 0) ? 0 : uint16_t(0x4210 + i % 13);
    pictures.Add("large", BuildPic8FromPixels(320, 240, px));
    pictures.Write(DataFolder + "pic\\Scene2.mrg");
    SceneRecordFields f = FreeScene("none", 350, 343);
    for (const size_t layer : {size_t(0), size_t(2), size_t(3)})
      for (int32_t k = 0; k < 200; ++k) {
        SceneElementFields e;
        e.Name = "large";
        e.Width = 320;
        e.Height = 240;
        e.X = uint16_t((k * 977 + int32_t(layer) * 131) % 6500);
        e.Y = uint16_t((k * 613 + int32_t(layer) * 71) % 6700);
        f.Layers[layer].push_back(e);
      }
    records.Add("5000", BuildSceneRecord(f));
    records.Add("5001", BuildSceneRecord(f));
    records.Write(DataFolder + "dat\\WSG.dat");
  }
  ~SceneData() { BackBuffer.reset(); }
};

SceneData& Data() {
  static SceneData data;
  return data;
}

void LoadGroundAndFirstFrame(benchmark::State& State) {
  Data();
  TGroundHandle ground;
  for (auto _ : State) {
    ground.LoadGround("big");
    ground.Draw(3000, 3000);
  }
  State.counters["kept_bytes"] = double(ground.FDecoder->KeptBytes());
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(LoadGroundAndFirstFrame)->Unit(benchmark::kMillisecond);

void StepOfOneTileRowAndColumn(benchmark::State& State) {
  Data();
  TGroundHandle ground;
  ground.LoadGround("big");
  ground.Draw(0, 0);
  int32_t k = 0;
  for (auto _ : State) {
    k = k % 90 + 1;  // back to the corner after 90 steps, amortised
    ground.Draw(64 * k, 64 * k);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(StepOfOneTileRowAndColumn)->Unit(benchmark::kMicrosecond);

void ElementLayers(benchmark::State& State) {
  Data();
  TVW_SceneHandle scene;
  scene.LoadScene("5000");
  TPTarray objects;
  int32_t count = 0;
  for (auto _ : State) {
    objects.clear();
    scene.DrawGround(2000, 2000, count, objects);
    scene.DrawOverlay(2000, 2000);
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(ElementLayers)->Unit(benchmark::kMicrosecond);

// Loading a scene's element layers: 600 elements naming one picture (items
// are loads; the ground named "none" is missing, so its load is nearly free).
void LoadElementLayers(benchmark::State& State) {
  Data();
  TVW_SceneHandle scene;
  bool second = false;
  for (auto _ : State) {
    scene.LoadScene(second ? "5001" : "5000");
    second = !second;
  }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(LoadElementLayers)->Unit(benchmark::kMillisecond);

// The reference: the picture decoded for each of the 600 elements.
void LoadElementLayersReference(benchmark::State& State) {
  Data();
  TVW_SceneHandle scene;  // opens the scene picture archives
  std::vector<std::unique_ptr<TElmHandle>> elements;
  for (int32_t k = 0; k < 600; ++k) elements.push_back(std::make_unique<TElmHandle>());
  for (auto _ : State)
    for (auto& e : elements) {
      e->ClearPicture();
      e->LoadPicture("large");
    }
  State.SetItemsProcessed(int64_t(State.iterations()));
}
BENCHMARK(LoadElementLayersReference)->Unit(benchmark::kMillisecond);

void SceneAlias(benchmark::State& State) {
  for (auto _ : State)
    for (int32_t n = 0; n < 25000; ++n) {
      int32_t m = n;
      TVW_SceneHandle::MapSceneNumber(m);
      benchmark::DoNotOptimize(m);
    }
  State.SetItemsProcessed(int64_t(State.iterations()) * 25000);
}
BENCHMARK(SceneAlias);

}  // namespace

BENCHMARK_MAIN();
