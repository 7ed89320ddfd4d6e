#pragma once
// The pass-code prompt of the NPC services: the four pictures it keeps on
// surfaces of its own and their once-a-frame ageing, which the interface
// picture cache runs while the prompt exists.
#include <cstdint>
#include <memory>

class Surface;

// One picture the prompt keeps: its number in the interface picture cache,
// its use count and its surface.
struct TGorp_PassPicture {
  int32_t Picture = -1;
  int32_t UseCount = 0;
  std::unique_ptr<Surface> Sur;
};

class TGorp_PassForm {
public:
  TGorp_PassForm();
  ~TGorp_PassForm();

  TGorp_PassPicture FPictures[4];

  // Every picture that is set and whose count is 0 or more loses one; a
  // picture whose count is -1 loses its surface.
  void AgePictures();
};

// The prompt while it is open; none while it is closed.
extern std::unique_ptr<TGorp_PassForm> GorpPassForm;

class TCachePicProvider;
// Ages the open prompt's pictures with the interface picture cache.
TCachePicProvider& PassFormCachePictures();
