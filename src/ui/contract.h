#pragma once
// The agreement window: the main block makes one hidden instance.
#include <memory>

class TForm2 {
public:
  bool FVisible = false;
};

extern std::unique_ptr<TForm2> Form2;
