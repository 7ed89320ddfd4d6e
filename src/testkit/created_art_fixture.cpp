/*
 * Sets up the client's global objects for tests of created arts, and writes the picture archives
 * those tests draw from. The globals are built in dependency order over a temporary data folder
 * and released by hand in the destructor, since they would otherwise outlive the test. Tests push
 * server messages in through the stage controller, then collect the resulting notices and requests
 * from queues that are emptied on reading. Weapons are registered in the global item tables, so
 * their codes are remembered for the cleanup.
 */
#include "testkit/created_art_fixture.h"

#include <algorithm>
#include <cstdio>

#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/created/MainWugon.h"
#include "skills/created/created_art_messages.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// An 8-bit picture of Width x Height whose first entry value names it: a
// light frame (a disc in Colour on the key colour) under one another.
std::string Pic8(int32_t Width, int32_t Height, int32_t Mark, uint16_t Colour) {
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  f.Value1 = Mark;
  f.Palette = {0, Colour};
  std::vector<uint8_t> indexes(size_t(Width) * size_t(Height));
  // The shorter side is the frame size and the pattern repeats along the longer one: 80 x 480
  // gives six 80-pixel frames, each with a disc around (40, 40). The strict comparison with r - 4
  // = 36 keeps a margin of key colour around the disc.
  const int32_t frame = std::min(Width, Height), r = frame / 2;
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const int32_t dx = x % frame - r, dy = y % frame - r;
      indexes[size_t(y) * size_t(Width) + size_t(x)] = dx * dx + dy * dy < (r - 4) * (r - 4) ? 1 : 0;
    }
  f.Packed = PackPic8Rows(indexes, Width, Height);
  return BuildPic8Entry(f);
}

}  // namespace

void WriteLightTiles(int32_t Count, int32_t Missing) {
  MrgWriter archive;
  archive.Add("cwugon", Pic8(800, 380, 0, 0x2945));
  archive.Add("cwtitle", Pic8(294, 120, 0, 0xFFE0));
  // Numbers start at 1, so the default Missing of 0 leaves no tile out. Names have at least two
  // digits: light 7 is L07 and light 100 is L100.
  for (int32_t n = 1; n <= Count; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "L%.2d", int(n));
    // The factor runs from 1 to 31, so the colour is never the key colour 0 and still fits 16 bits
    // (0x0841 * 31 = 0xFFDF). Lights 31 apart share a colour; the mark still tells them apart.
    if (n != Missing) archive.Add(name, Pic8(80, 480, n, uint16_t(0x0841 * (n % 31 + 1))));
  }
  Files::ForceDirectories(DataFolder + "pic");
  archive.Write(DataFolder + "pic\\DorvGame4.mrg");
}

void WritePreviewPieces(const std::vector<int32_t>& Lights) {
  MrgWriter archive;
  for (int32_t n : Lights) {
    char name[8];
    // Light 7 becomes 1007. Its picture is 350 x 2100 for six frames, while light 81 gets twelve
    // frames and a height of 4200.
    std::snprintf(name, sizeof name, "1%.3d", int(n));
    archive.Add(name, Pic8(350, 350 * (n <= 80 ? 6 : 12), n, uint16_t(0x1082 * (n % 15 + 1))));
  }
  Files::ForceDirectories(DataFolder + "pic");
  archive.Write(DataFolder + "pic\\KongFu6.mrg");
}

CreatedArtFixture::CreatedArtFixture() : FData(std::make_unique<ScopedDataFolder>()) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  FRequests = std::make_unique<ScopedRequestBuilder>();
  // The three art tables are written once DataFolder points to the temporary folder and before
  // KFManager is made, so the manager never exists without them.
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({}));
  WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
  KFManager = std::make_unique<TVW_KFManager>();
  InstallGameSeams();
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  MessageForm = std::make_unique<Twb_MessageForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
  MakeChatWindow();
  CommandForm = std::make_unique<Twb_CommandForm>();
  MouseCursor = std::make_unique<Twb_Cursor>();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  DZ = std::make_unique<TDZ>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = 1001;
  PutOwnMan(100);
}

// Windows are closed and the queues flushed while the menu handler and the shared dialogs still
// exist; the globals then go roughly in reverse order of their making. The pointer checks cover
// windows that a test never opened. FData is a member and goes after this body, so the temporary
// folder stays the data folder throughout the teardown.
CreatedArtFixture::~CreatedArtFixture() {
  EditLight.reset();
  if (KFDemo) KFDemo->Close();
  if (LightForm) LightForm->Close();
  BuildLight.reset();
  if (MainWugon) MainWugon->Close();
  MenuHandler->FlushQueues();
  for (uint16_t code : FItemCodes) {
    // The row is found through the code map, so it has to be cleared before the map's own entry is
    // set to 0.
    ItemTable[ItemCodeMap[code]] = TItemRecord{};
    ItemCodeMap[code] = 0;
  }
  wb_Mans.reset();
  OwnRole.reset();
  PlayerManager.reset();
  DZ.reset();
  SceneCtrl.reset();
  MouseCursor.reset();
  CommandForm.reset();
  FreeChatWindow();
  Dorv_OKCancelForm.reset();
  OKCancelForm.reset();
  MessageForm.reset();
  MenuHandler.reset();
  KFManager.reset();
  FRequests.reset();
  StageCtrl.reset();
}

TKFAttrRecord CreatedArtFixture::Art(int32_t Id, uint8_t Kind, std::vector<uint8_t> Categories) {
  TKFAttrRecord a;
  a.Id = Id;
  a.Kind = Kind;
  // Categories without a value keep the record's defaults, and values after the third are ignored.
  if (Categories.size() > 0) a.Category1 = Categories[0];
  if (Categories.size() > 1) a.Category2 = Categories[1];
  if (Categories.size() > 2) a.Category3 = Categories[2];
  return a;
}

void CreatedArtFixture::Learn(uint16_t Id, uint16_t Level) { OwnRole->SetArt(Id, Level, 1); }

void CreatedArtFixture::Wield(uint16_t Code, uint8_t Class) {
  OwnRole->FEquipment[6].ItemId = int16_t(Code);
  // Code 0 empties the slot. With Class 0 the item is equipped but no table row is made for it.
  if (Code == 0 || Class == 0) return;
  // Rows are handed out from 100 upwards, one for each registered weapon: the first takes row 100,
  // the second row 101.
  const uint16_t row = uint16_t(100 + FItemCodes.size());
  ItemTable[row].Code = Code;
  ItemTable[row].Kind = Class;
  ItemCodeMap[Code] = row;
  FItemCodes.push_back(Code);
}

// The body goes to the handler directly, so an exception thrown there reaches the test.
void CreatedArtFixture::Receive(const std::string& Body) { StageCtrl->Dispatch(182, Hex(Body.c_str())); }

std::vector<std::string> CreatedArtFixture::TakeNotices() {
  std::vector<std::string> texts;
  for (const auto& notice : QueuedNotices()) texts.push_back(notice.Text);
  QueuedNotices().clear();
  return texts;
}

std::vector<std::string> CreatedArtFixture::TakeRequests() {
  std::vector<std::string> queued = FRequests->Queued();
  FRequests->Clear();
  return queued;
}

void CreatedArtFixture::Flush() { MenuHandler->FlushQueues(); }

std::string CreatedArtFixture::ConfirmPrompt() const {
  // A different modal form also gives an empty string, so a test can tell this question from the
  // other dialogs.
  return MenuHandler->FModalForm == OKCancelForm.get() ? OKCancelForm->FPrompt : std::string();
}

void CreatedArtFixture::AnswerConfirm(bool OK) {
  if (OK)
    OKCancelForm->OKClick();
  else
    OKCancelForm->CancelClick();
}
