#pragma once
// Loading bullets (item 58214) into a gun's magazine and taking them out:
// the bullets of the bags on the left, the magazine on the right; every
// bullet moved sends one request and the server keeps the real counts.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_Grid;
struct Rpelk_GunInfo;

class Tpelk_GunBulletLoaded : public Twb_Form {
public:
  static constexpr uint16_t Bullet = 58214;
  static constexpr uint8_t LoadedState = 200;
  static constexpr uint32_t MoveSpacingMs = 500;

  // The window for the command menu's gun Number (1-based).
  explicit Tpelk_GunBulletLoaded(int32_t Number);

  Twb_Button* FCloseButton = nullptr;
  int32_t FPictures[7] = {-1, -1, -1, -1, -1, -1, -1};
  uint8_t FMagazineSize = 0;
  int32_t FCarried = 0;
  uint32_t FLastMove = 0;
  TDorv_Grid* FBagGrid = nullptr;
  TDorv_Grid* FMagazine = nullptr;

  // The gun being loaded, null when the command menu holds no such gun.
  static const Rpelk_GunInfo* Gun();
  // The bullets in bag 3.
  static int32_t CarriedBullets();

  void Show();
  void CloseForm();
  bool LoadByDrop();
  bool UnloadByDrop();
  void LoadOne(uint16_t Code, uint16_t Key, uint8_t Charges, int32_t Index);
  void UnloadOne(uint16_t Code, uint16_t Key, uint8_t Charges, int32_t Index);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  void SendMove(uint8_t SubCode);
};
extern std::unique_ptr<Tpelk_GunBulletLoaded> GunBulletLoaded;
