#pragma once
// The face and hair change window, at its least until its feature is built:
// hidden before a scene change or a battle; opened on the own figure and
// look.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Ttul_FaceOffForm : public TSolidForm {
public:
  void Open(int32_t Figure, int32_t Look, int32_t Mode) {
    FFigure = Figure;
    FLook = Look;
    FOpenMode = Mode;
    ++FOpens;
  }
  int32_t FFigure = 0, FLook = 0, FOpenMode = 0, FOpens = 0;
};

extern std::unique_ptr<Ttul_FaceOffForm> FaceOffForm;
