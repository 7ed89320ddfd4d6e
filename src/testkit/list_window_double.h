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
  void SetBounds(int32_t, int32_t, int32_t, int32_t) override {
    if (!Shown) ResetLayout();
  }
  void ShowList(int32_t ListMode) override {
    if (Shown) return;
    Shown = true;
    FMode = ListMode;
  }
  void Close() override { Shown = false; }
  void TalkToListedPlayer(int32_t) override {}
  void TalkToNamedRow(int32_t) override {}
  void TakeOneSectItem(int32_t) override {}
  void AskSectItemCount(int32_t) override {}
  void ShowSectItemInfo(int32_t) override {}
  void MarkOnlineRow(int32_t) override {}
  void AskPardon(int32_t) override {}
  void AskExpelTrainee(int32_t) override {}
  void AskExpelVote(int32_t) override {}
  void ConfirmPunishList() override {}
  void BuyShipClick() override {}
  void MidwifeChoice(int32_t) override {}
  void FetchChildChoice(int32_t) override {}
  void ChoosePrize(uint8_t, int32_t) override {}
  void TakeOneHerb(int32_t) override {}
  void AskHerbCount(int32_t) override {}
  void ShowHerbInfo(int32_t) override {}
  void ChooseMenuRow(uint8_t, int32_t) override {}
  void ChildWorkChoice(int32_t) override {}
  void BattleSupportChoice(int32_t) override {}
  void RetakeModal() override { ++FRetakes; }

  int32_t FMode = 0;
  int32_t FRetakes = 0;  // times made modal again after a dialog
};
