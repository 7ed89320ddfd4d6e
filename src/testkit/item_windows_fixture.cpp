/*
 * Sets up the global objects the inventory windows work with, lets a test fill item rows and bag
 * slots, and takes everything down again. Item registers a code that Put can then place in a bag;
 * Frame runs the window manager once, and Notices and Requests drain what came of it. The globals
 * own the windows while the window manager is handed raw pointers, so teardown unregisters each
 * window before freeing it.
 */
#include "testkit/item_windows_fixture.h"

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "trade/bonus.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Runs as the constructor of the FStage member, declared before FRequests, so the controller
// exists before the request builder is installed. Members die in reverse order, so it also
// outlives the whole fixture destructor body.
ItemWindowsFixture::StageFirst::StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
ItemWindowsFixture::StageFirst::~StageFirst() { StageCtrl.reset(); }

ItemWindowsFixture::ItemWindowsFixture() {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MouseCursor = std::make_unique<Twb_Cursor>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MenuHandler->AddForm(TextInputForm.get());
  MenuHandler->AddForm(OKCancelForm.get());
  MakeChatWindow();
  GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FShortcutPage = 1;
  GameSet->FCommandPage = 1;
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 1201;
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  // The map and the character id repeat SceneCtrl->FMapNo and OwnRole->FId above; change them
  // together.
  PutOwnMan(1201, 400, 300, 1001);
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  MenuHandler->AddForm(ControlForm.get());
  ControlForm->SetVisible(true);
  ItemForm = std::make_unique<Twb_ItemForm>();
  ItemInfoForm = std::make_unique<Twb_ItemInfoForm>();
  MenuHandler->AddForm(ItemForm.get());
  MenuHandler->AddForm(ItemInfoForm.get());
  ItemForm->SetVisible(true);
}

ItemWindowsFixture::~ItemWindowsFixture() {
  for (uint16_t code : FCodes) {
    // The row is found through the code map, so it must be blanked before the map entry is zeroed.
    ItemTable[ItemCodeMap[code]] = TItemRecord{};
    ItemCodeMap[code] = 0;
  }
  DZ_Fight.reset();
  // The constructor does not make this window, so it is there only if a test made it.
  if (Dorv_Bonus) MenuHandler->RemoveForm(Dorv_Bonus.get());
  Dorv_Bonus.reset();
  MenuHandler->RemoveForm(ItemInfoForm.get());
  MenuHandler->RemoveForm(ItemForm.get());
  MenuHandler->RemoveForm(ControlForm.get());
  ItemInfoForm.reset();
  ItemForm.reset();
  ControlForm.reset();
  CommandForm.reset();
  HighLevelSkill.reset();
  wb_Mans.reset();
  PlayerManager.reset();
  SceneCtrl.reset();
  OwnRole.reset();
  GameSet.reset();
  FreeChatWindow();
  MenuHandler->RemoveForm(TextInputForm.get());
  MenuHandler->RemoveForm(OKCancelForm.get());
  OKCancelForm.reset();
  TextInputForm.reset();
  MouseCursor.reset();
  MenuHandler.reset();
}

TItemRecord& ItemWindowsFixture::Item(uint16_t Code, uint8_t Kind, const char* Name) {
  // Rows are handed out from 100 in call order: the first item gets row 100, the second 101.
  // FCodes remembers the codes so that the destructor can clear these rows.
  const uint16_t row = uint16_t(100 + FCodes.size());
  ItemCodeMap[Code] = row;
  TItemRecord& r = ItemTable[row];
  r = TItemRecord{};
  r.Code = Code;
  r.Kind = Kind;
  r.Name.Assign(GB(Name));
  FCodes.push_back(Code);
  return r;
}

void ItemWindowsFixture::Put(int Bag, int Place, uint16_t Code, uint16_t Durability, uint8_t Charges,
                             uint8_t State) {
  TBagSlot& slot = OwnRole->GetBag(Bag)[Place];
  // The code is stored as a signed word, so 45001 is kept as -20535.
  slot = TBagSlot{int16_t(Code), Durability, Charges, 1, State, 0};
  // Bags count from 1 but these arrays from 0. The top is one past the highest place used: place 4
  // in a bag with top 2 raises it to 5, while place 0 leaves it alone.
  if (OwnRole->FBagTop[Bag - 1] <= Place) OwnRole->FBagTop[Bag - 1] = Place + 1;
  ++OwnRole->FBagItemCount[Bag - 1];
  ++OwnRole->FItemCount;
}

std::vector<std::string> ItemWindowsFixture::Notices() {
  std::vector<std::string> texts;
  for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
  QueuedNotices().clear();
  return texts;
}

std::vector<std::string> ItemWindowsFixture::Requests() {
  std::vector<std::string> all = FRequests.Queued();
  FRequests.Clear();
  return all;
}

void ItemWindowsFixture::Frame(int32_t X, int32_t Y) {
  MenuHandler->FMouseX = X;
  MenuHandler->FMouseY = Y;
  MenuHandler->BeginFrame();
  MenuHandler->Paint();
}
