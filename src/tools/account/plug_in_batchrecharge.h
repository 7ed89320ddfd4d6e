#pragma once
// The batch top-up window, made hidden by the main block.
#include <memory>

class TForm4 {
public:
  bool FVisible = false;
};

extern std::unique_ptr<TForm4> Form4;
