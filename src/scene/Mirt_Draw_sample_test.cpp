// The sample map drawn with its objects at a few camera points, written as
// pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/surface.h"
#include "scene/Mirt_Draw.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

namespace {

TEST(SampleMap, DrawnWithItsObjects) {
  ScopedDataFolder data;
  ScopedMessageRecorder messages;
  for (const char* folder : {"pic", "dat"}) Files::ForceDirectories(DataFolder + folder);
  for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                           "pic/Mirt_Com.mrg", "pic/Mirt_Com3.mrg", "pic/Mirt_Com5.mrg",
                           "pic/Comt2.Pos", "pic/S02.pak"}) {
    std::string target = name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name),
                                DataFolder + target))
        << name;
  }
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  auto draw = std::make_unique<TMirt_Draw>();
  draw->SetPictureBudget(3145728);
  draw->LoadMap("1000");
  EXPECT_TRUE(messages.Texts.empty()) << messages.Utf8Texts.front();
  EXPECT_EQ(draw->Width(), 80);
  EXPECT_EQ(draw->FTextures.size(), 10u);  // two grasses, road, six waters, the default
  EXPECT_FALSE(draw->List(1).empty());

  struct Camera {
    int32_t X, Y;
  };
  const Camera cameras[] = {{600, 1000}, {2200, 1600}, {2500, 0}, {-200, -150}};
  int picture = 0;
  for (const Camera& cam : cameras) {
    TMirt_ComArray ids;
    draw->DrawGround(cam.X, cam.Y, ids);
    // The standing objects in the order of their feet, as the map view sorts them.
    std::stable_sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
      return draw->List(1)[size_t(a)].Row < draw->List(1)[size_t(b)].Row;
    });
    for (size_t k = 0; k < ids.size(); ++k)
      draw->DrawStandingObject(cam.X, cam.Y, int32_t(k), ids[k]);
    draw->DrawUpperObjects();
    draw->DrawTopObjects();
    Surface out(800, 600);
    int32_t dark = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) {
        out.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
        // The ground covers the map view, 13 rows of tiles from the first
        // one in view.
        if (y < 576) dark += BackBuffer->ScanLine(y)[x] == 0;
      }
    EXPECT_EQ(dark, 0) << cam.X << "," << cam.Y;
    WriteSurfacePng(out, false,
                    TestBuildDir() + "tile_ground_" + std::to_string(++picture) + ".png");
  }
  BackBuffer.reset();
}

}  // namespace
