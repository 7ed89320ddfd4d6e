/*
 * Makes only the frame pictures that are absent; existing ones keep their size and contents.
 */
#include "testkit/frame_pictures.h"

#include <memory>

#include "engine/wb_graph.h"

void EnsureFramePictures() {
  for (auto* picture : {&BackBuffer, &LightMap})
    if (!*picture) {
      *picture = std::make_unique<Twb_PlainPic>();
      (*picture)->SetSize(800, 600);
    }
}
