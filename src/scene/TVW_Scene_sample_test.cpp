// The sample scenes loaded from the sample data and drawn layer by layer at a
// few view points, written as pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "scene/TVW_Scene.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

namespace {

TEST(SampleScenes, LoadedAndDrawnWithTheirLayers) {
  ScopedDataFolder data;
  for (const char* name : {"dat/WSG.dat", "pic/SceneBG.mrg", "pic/Scene2.mrg"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target))
        << name;
  }
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  auto scene = std::make_unique<TVW_SceneHandle>();
  struct View {
    const char* Scene;
    int32_t X, Y;
  };
  int picture = 0;
  for (const View v : {View{"1201", 300, 100}, View{"1201", 800, 600}, View{"1299", 80, 60}}) {
    scene->LoadScene(v.Scene);
    ASSERT_EQ(scene->FSceneName, v.Scene);
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
    TPTarray objects;
    int32_t count = 0;
    scene->DrawGround(v.X, v.Y, count, objects);
    std::stable_sort(objects.begin(), objects.end(),
                     [](const TPTEntry& a, const TPTEntry& b) { return a.SortKey < b.SortKey; });
    for (const TPTEntry& o : objects) scene->DrawObject(v.X, v.Y, o.Index, 0, 0);
    scene->DrawOverlay(v.X, v.Y);
    EXPECT_GT(count, 0) << v.Scene;
    // The ground covers the screen wherever the scene lies under it, down to
    // the ten rows of tiles drawn (the control panel covers the rest).
    Surface out(800, 600);
    int32_t uncovered = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        out.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
        if (y < 576 && x + v.X < scene->FSceneWidth && y + v.Y < scene->FSceneHeight) uncovered += BackBuffer->ScanLine(y)[x] == 0;
      }
    EXPECT_EQ(uncovered, 0) << v.Scene << " " << v.X << "," << v.Y;
    WriteSurfacePng(out, false, TestBuildDir() + "scene_sample_" + std::to_string(++picture) + ".png");
  }
  scene.reset();
  BackBuffer.reset();
}

}  // namespace
