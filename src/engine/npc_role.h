#pragma once
// The NPC figure holder the program makes when it starts and frees when it
// ends: twenty frame pictures. The character drawing keeps its pictures in
// the sprite caches (groleuse.h), so nothing fills the frames; the holder
// exists for the program's whole run and costs twenty empty pictures.
#include <array>
#include <cstddef>
#include <memory>

#include "engine/wb_graph.h"

class Twb_NPCRole {
public:
  static constexpr size_t FrameCount = 20;

  Twb_NPCRole();
  ~Twb_NPCRole();
  Twb_NPCRole(const Twb_NPCRole&) = delete;
  Twb_NPCRole& operator=(const Twb_NPCRole&) = delete;

  std::array<std::unique_ptr<Twb_Mem8bit>, FrameCount> FFrames;
};

extern std::unique_ptr<Twb_NPCRole> NPCRole;

// The program's start and end (src/main.cpp).
void CreateNPCRole();
void FreeNPCRole();
