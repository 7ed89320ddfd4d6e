#pragma once
// The face and hair change window, at its least until its feature is built:
// hidden before a scene change or a battle.
#include <memory>

#include "ui/wb_menu.h"

class Ttul_FaceOffForm : public TSolidForm {};

extern std::unique_ptr<Ttul_FaceOffForm> FaceOffForm;
