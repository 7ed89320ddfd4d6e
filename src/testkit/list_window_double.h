#pragma once
// A stand-in for the shared list window: it keeps what the list builders
// set, shows and closes without drawing, and ignores the row handlers of
// the event subsystem. Installed as ServerListWindow for its lifetime.
#include "ui/server_lists.h"

class TListWindowDouble : public TServerListWindow {
public:
  TListWindowDouble() { ServerListWindow = this; }
  ~TListWindowDouble() override {
    if (ServerListWindow == this) ServerListWindow = nullptr;
  }
  void SetListBounds(int32_t, int32_t, int32_t, int32_t) override {
    if (!FShown) ResetList();
  }
  bool ListShown() const override { return FShown; }
  void ShowList(int32_t Mode) override {
    if (FShown) return;
    FShown = true;
    FMode = Mode;
  }
  void CloseList() override { FShown = false; }
  void ChooseTalkTarget(int32_t) override {}
  void ChooseTalkTargetTrimmed(int32_t) override {}
  void TakeFromSectStore(int32_t) override {}
  void AskSectStoreAmount(int32_t) override {}
  void ShowStoreItemHint(int32_t) override {}
  void DrawOnlineMark(int32_t) override {}
  void ConfirmAmnesty(int32_t) override {}
  void ConfirmExpel(int32_t) override {}
  void ConfirmExpelVote(int32_t) override {}
  void ConfirmPunishments() override {}
  void ConfirmShipPurchase() override {}
  void ChooseMidwifeService(int32_t) override {}
  void ChooseChildToFetch(int32_t) override {}
  void ConfirmCardChoice(int32_t) override {}
  void TakeFromMedicineChest(int32_t) override {}
  void AskMedicineChestAmount(int32_t) override {}
  void ShowRowItemHint(int32_t) override {}
  void ChooseMenuRow(uint8_t, int32_t) override {}
  void ChooseChildWork(int32_t) override {}
  void BattleHelpChoice(int32_t) override {}
  void RetakeModal() override { ++FRetakes; }

  bool FShown = false;
  int32_t FMode = 0;
  int32_t FRetakes = 0;  // times made modal again after a dialog
};
