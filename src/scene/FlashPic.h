#pragma once
// The flash-picture definitions played over characters, at their least:
// read once when the world is set up (nothing is read yet).
#include <memory>

class TFlashPicManager {
public:
  // Reads dat\SingleFlashPic.dat.
  void LoadDefinitions() {}
};
// Made with the world; kept until the program ends.
extern std::unique_ptr<TFlashPicManager> FlashPicManager;
