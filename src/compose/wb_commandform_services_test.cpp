// The account commands and the command menu's services: the capture pick,
// the remains heir, the nickname, the auction lookup and its history file,
// the sea departure, the tips file, the light and effect rows, the
// character-set switch, the area firework and art creation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "chat/wb_noteform.h"
#include "engine/CommonUtils.h"
#include "engine/wb_file.h"
#include "events/Gorp_NormalForm.h"
#include "frame/dorv_form.h"
#include "events/map_shows.h"
#include "events/msg50_events.h"
#include "events/service_windows.h"
#include "social/services/jail_list.h"
#include "world/wb_npc.h"
#include "shell/wb_stage.h"
#include "net/wb_msgsender.h"
#include "net/wb_commute.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_fixture.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "scene/Mirt_Draw.h"
#include "role/effect_manager.h"
#include "scene/wb_mapctrl.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "testkit/font_fixtures.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "text/CommonIni.h"
#include "text/wb_tpu_chin.h"
#include "tools/account/wb_ctrl_expand.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

class MenuServices : public CommandMenu {
protected:
  // A left press and release at (X, Y) as the player makes it: the mouse
  // there and a frame drawn first.
  static void PressAt(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->Paint();
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
  }
};

TEST_F(MenuServices, TheCapturePickWantsAnotherPlayerAndNoInn) {
  const auto pick = [&](TMapObject* Object) {
    MouseCursor->BeginTargetPick([] { CommandForm->OnCaptureTarget(); });
    PickOn(Object);
  };
  pick(Own);
  EXPECT_EQ(TakeNotices(), Strings{GB("欲抓拿门派公敌请点选玩家")});
  Twb_Man& other = PutMan(2002);
  pick(&other);
  EXPECT_EQ(TakeNotices(), Strings{GB("你目前未加入任何门派，不可使用抓拿公敌指令")});
  PlayerRecord(1001).FSectId = 3;
  pick(&other);
  EXPECT_EQ(TakeRequests(), Strings{Hex("8B 03 D2 07 00 00")});
  SceneCtrl->FMapNo = 2822;
  pick(Own);  // any man in an inn
  EXPECT_EQ(TakeNotices(), Strings{GB("客栈内无法攻击")});
}

TEST_F(MenuServices, TheCaptureBattleLooksTheManUpByIdAtTheReply) {
  Twb_Man& other = PutMan(2002, 200, 200);
  PlayerRecord(1001).FSectId = 3;
  MouseCursor->BeginTargetPick([] { CommandForm->OnCaptureTarget(); });
  PickOn(&other);
  TakeRequests();
  wb_Mans->RemoveMan(2002);  // gone before the reply
  M().StartCaptureBattle();
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(MenuServices, HeirsNicknamesAndTheLookupsMoney) {
  PlayerRecord(1001).SetName("Hero");
  M().RemainsHeirEntered(true, " Hero ");  // oneself withdraws: id 0
  EXPECT_EQ(TakeRequests(), Strings{Hex("25 00 00 00 00")});
  M().RemainsHeirEntered(true, "  ");
  M().RemainsHeirEntered(true, "Nobody");
  M().NicknameEntered(true, "Big Boss");
  EXPECT_EQ(TakeNotices(), (Strings{GB("姓名不能空白"), GB("此人目前不在线上"), GB("不正确的新外号")}));
  M().NicknameEntered(true, "Boss");
  EXPECT_EQ(TakeRequests(), Strings{Hex("13") + "Boss"});
  OwnRole->FMoney = 9999;
  RunCommandNo(8017);
  EXPECT_EQ(TakeNotices(), Strings{GB("钱不够")});
}

// Two items of one name: the name typed into the lookup's input asks for
// the code of the lower row.
TEST_F(MenuServices, TheLookupOfANameTwoItemsShareAsksForTheFirstRow) {
  ScopedItemKinds kinds{{31001, 20}, {31002, 20}};  // rows 30000 and 29999
  for (const uint16_t code : {31001, 31002}) ItemTable[GetItemRow(code)].Name.Assign("jade");
  const uint16_t loaded = ItemRowCount;
  ItemRowCount = ItemTableRows - 1;  // the scoped rows count as loaded
  OwnRole->FMoney = 10000;
  RunCommandNo(8017);
  ASSERT_TRUE(Dorv_TextInputForm);
  Dorv_TextInputForm->FEditor->SetText("jade");
  Dorv_TextInputForm->OK();
  EXPECT_EQ(TakeRequests(), Strings{Hex("94 11 1A 79")});  // 31002
  ItemRowCount = loaded;
  MenuHandler->RemoveForm(Dorv_TextInputForm.get());
  Dorv_TextInputForm.reset();
}

TEST_F(MenuServices, TheLookupCancelsWithZeroAndKeepsItsHistory) {
  ScopedItemKinds kinds{{31001, 20}};
  const uint16_t loaded = ItemRowCount;
  ItemRowCount = ItemTableRows - 1;  // the scoped row counts as loaded
  const std::string path = DataFolder + "prlfile\\LookUpItem.txt";
  M().OnLookupAnswer(true, " 0 ");
  EXPECT_EQ(TakeRequests(), Strings{Hex("94 11 00 00")});
  EXPECT_FALSE(Files::FileExists(path));
  M().OnLookupAnswer(true, "item31001");  // the folder is made too
  EXPECT_EQ(TakeRequests(), Strings{Hex("94 11 19 79")});
  EXPECT_EQ(Files::ReadAll(path), "item31001\r\n");
  Files::WriteAllAtomic(path, "older\r\nitem31001\r\n");
  M().OnLookupAnswer(true, "item31001");
  EXPECT_EQ(TakeRequests().size(), 1u);
  EXPECT_EQ(Files::ReadAll(path), "older\r\nitem31001\r\n");
  M().OnLookupAnswer(true, "nothing like it");
  EXPECT_EQ(TakeNotices(), Strings{GB("无此物品")});
  // A history longer than the suggestions keep: the new name and the 699
  // newest of the old ones.
  std::string many;
  for (int n = 0; n < 900; ++n) many += "old" + std::to_string(n) + "\r\n";
  Files::WriteAllAtomic(path, many);
  M().OnLookupAnswer(true, "item31001");
  const std::vector<std::string> kept = Files::SplitTextLines(Files::ReadAll(path));
  ASSERT_EQ(kept.size(), 700u);
  EXPECT_EQ(kept.front(), "item31001");
  EXPECT_EQ(kept.back(), "old698");
  TakeRequests();
  ItemRowCount = loaded;
}

TEST_F(MenuServices, ATipsFileReadsNoMoreThanItHoldsAndCutsItsFields) {
  std::string bytes = Hex("00 00 03 00");
  std::string record(TTipRecord::Size, '\0');
  record[0] = char(9);  // longer than the number's 5 bytes
  record.replace(1, 5, "12345");
  record[6] = 2;
  record.replace(7, 2, "Hi");
  record[47] = char(255);
  record.replace(48, 255, std::string(255, 't'));
  bytes += record + record + std::string(100, '\0');  // two whole records, not three
  const std::vector<TTipRecord> tips = ReadTipRecords(bytes);
  ASSERT_EQ(tips.size(), 2u);
  EXPECT_EQ(tips[0].Number, "12345");
  EXPECT_EQ(tips[0].Title, "Hi");
  EXPECT_EQ(tips[0].Text.size(), 255u);
  EXPECT_TRUE(ReadTipRecords(Hex("00 00 00 00") + record).empty());  // count 0
  EXPECT_TRUE(ReadTipRecords(Hex("00 00")).empty());
}

TEST_F(MenuServices, TheTipsListComesFromTheDataFolder) {
  // Close buttons opaque all over, drawn on a frame, so that a press
  // anywhere on one hits it.
  const ScopedMenuPictures pictures({}, {{"cls002", BuildCachePicEntry(48, 16, std::vector<uint16_t>(48 * 16, 1))}});
  struct DrawnFrame {
    Surface Frame{800, 600};
    DrawnFrame() { BackSurface = &Frame; }
    ~DrawnFrame() { BackSurface = nullptr; }
  } frame;
  std::string record(TTipRecord::Size, '\0');
  record[0] = 1;
  record[1] = '7';
  record[6] = 3;
  record.replace(7, 3, "Eat");
  record[47] = 4;
  record.replace(48, 4, "Food");
  Files::ForceDirectories(DataFolder + "dat");
  Files::WriteAllAtomic(DataFolder + "dat\\tip.dat", Hex("00 00 01 00") + record);
  RunCommandNo(8032);
  ASSERT_TRUE(Dorv_Form);
  EXPECT_EQ(Dorv_Form->Rows, Strings{"7.Eat" + std::string(32, ' ')});
  // The tip of the first row; the lowest line of its close button (292, 8)
  // closes it, then that of the list's (315, 20) closes the list.
  const TPoint row = Dorv_Form->RowPoint(0, 0);
  PressAt(row.X + 1, row.Y + 1);
  Flush();
  ASSERT_TRUE(NormalForm);
  EXPECT_TRUE(NormalForm->FVisible);
  const TPoint tip = NormalForm->GetClientOrigin();
  PressAt(tip.X + 292 + 8, tip.Y + 8 + 15);
  Flush();
  EXPECT_FALSE(NormalForm && NormalForm->FVisible);
  ASSERT_TRUE(Dorv_Form->FVisible);
  const TPoint list = Dorv_Form->GetClientOrigin();
  PressAt(list.X + 315, list.Y + 20 + 15);
  Flush();
  EXPECT_FALSE(Dorv_Form->FVisible);
  Dorv_Form.reset();
}

// The command menu's inlay list: "武防镶嵌" opens the inlay window in mode 3,
// "石头强化" in mode 4.
TEST_F(MenuServices, TheInlayListsRowsOpenTheInlayWindowInTheirModes) {
  for (const auto& [row, mode] : {std::pair<int32_t, uint8_t>{1, 3}, {2, 4}}) {
    if (Dorv_Form && Dorv_Form->Shown) Dorv_Form->Close();
    RunCommandNo(2035);
    ASSERT_TRUE(Dorv_Form && Dorv_Form->Shown) << row;
    ASSERT_EQ(Dorv_Form->Title, GB("镶嵌强化"));
    const TPoint p = Dorv_Form->RowPoint(row - 1, row - 1);
    PressAt(p.X + 2, p.Y + 2);
    Flush();
    ASSERT_TRUE(Gorp_Inlay) << row;
    EXPECT_EQ(Gorp_Inlay->FMode, mode);
    EXPECT_TRUE(Gorp_Inlay->FVisible) << row;
    TGorp_Inlay::Close();
    Flush();
  }
  Dorv_Form.reset();
}

TEST_F(MenuServices, EffectRowsDropLongNamesAndPadShortOnes) {
  TDorv_Form list;
  list.AddEffectRow(std::string(21, 'n'), 5000);
  list.AddEffectRow(std::string(20, 'n'), 5000);
  list.AddEffectRow(std::string(14, 'n'), 5000);
  list.AddEffectRow(std::string(15, 'n'), 5000);
  ASSERT_EQ(list.Rows.size(), 3u);
  EXPECT_EQ(list.Rows[0].rfind(std::string(20, 'n') + GB("5"), 0), 0u);
  EXPECT_EQ(list.Rows[1].rfind(std::string(14, 'n') + "  " + GB("5"), 0), 0u);
  EXPECT_EQ(list.Rows[2].rfind(std::string(15, 'n') + GB("5"), 0), 0u);
}

TEST_F(MenuServices, TheEffectListShowsThePillsWithTimeLeftAndTheTimedEffects) {
  ScopedTestClock clock;
  const auto startPill = [](KTime& Timer, int32_t Length, int32_t Seconds) {
    Timer.FPeriodOn = 1;
    Timer.FSeconds = Length;
    Timer.FStamp = EncodeDateTime(CurrentClock().Now()) - Seconds / 86400.0;
  };
  startPill(*OwnRole->FTimer1, 3600, 100);   // 3500 s left
  startPill(*OwnRole->FTimer2, 7200, 7200);  // its time is up
  OwnRole->FTimer3->FPeriodOn = 0;
  TEffectRecord named, unnamed;
  const std::string name = GB("护体");
  named.Id = 9;
  named.Carried8[66] = uint8_t(name.size());  // the name's short string at byte 74
  name.copy(reinterpret_cast<char*>(named.Carried8 + 67), name.size());
  unnamed.Id = 10;
  EffectManager = std::make_unique<TEffectManager>();
  EffectManager->AddEffect(9, 0, 65000, 0, 0, 0, 0, 0, &named);
  EffectManager->AddEffect(10, 0, 1000, 0, 0, 0, 0, 0, &unnamed);
  TDorv_Form list;
  list.FillEffects();
  EffectManager.reset();
  EXPECT_EQ(list.Rows,
            (Strings{GB("煞气不减丹") + std::string(6, ' ') + TvwTime_New::FormatDuration(false, 3500000),
                     name + std::string(12, ' ') + TvwTime_New::FormatDuration(false, 65000),
                     std::string(16, ' ') + TvwTime_New::FormatDuration(false, 1000)}));
}

TEST_F(MenuServices, TheCharacterSetSwitchTwiceShowsBothLines) {
  WriteFontFiles(DataFolder, true, TFontImage());
  WriteFontFiles(DataFolder, false, TFontImage());
  const int32_t saved = ChineseType;
  const uint16_t savedVariant = FontVariant;
  ChineseType = 1;
  RunCommandNo(8033);
  RunCommandNo(8033);
  EXPECT_EQ(ChineseType, 1);
  const int32_t n = NoteForm->StoredLineCount();
  ASSERT_GE(n, 2);
  EXPECT_NE(NoteForm->StoredLine(n - 2).find(GB("已转化为简体汉字")), std::string::npos);
  EXPECT_NE(NoteForm->StoredLine(n - 1).find(GB("已转化为繁体汉字")), std::string::npos);
  ChineseType = saved;
  FontVariant = savedVariant;
  FreeFonts();
}

// A stage controller for the receive dispatcher; the test's connection and
// request builder stay, so that the requests land in the test's queue.
struct ScopedStage {
  ScopedStage() {
    Keep();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    Restore();
    StageCtrl->FOwnId = 1001;
  }
  ~ScopedStage() {
    Keep();
    StageCtrl.reset();
    Restore();
  }
  void Keep() {
    FCommute = std::move(Commute);
    FSender = std::move(MsgSender);
  }
  void Restore() {
    Commute = std::move(FCommute);
    MsgSender = std::move(FSender);
  }
  std::unique_ptr<Twb_Commute> FCommute;
  std::unique_ptr<Twb_MsgSender> FSender;
};

// The jail reply that no keeper asked for (no list window yet) is the
// escape check: within 96 of the release the battle with the keeper under
// the cursor is asked for at once; further off the refusal; a player or a
// low NPC id under the cursor starts nothing.
TEST_F(MenuServices, TheJailReplyStartsTheEscapeBattle) {
  NPCManager = std::make_unique<Twb_NPCManager>();
  Twb_NPC* keeper = NPCManager->GetNpc(NPCManager->AddNpc(7, 12000, "Keeper"));
  Twb_NPC* guard = NPCManager->GetNpc(NPCManager->AddNpc(8, 900, "Guard"));
  ASSERT_TRUE(keeper && guard);
  ScopedStage stage;
  PureListForm.reset();
  const auto reply = [](int32_t Release) {
    std::string body = Hex("01 00 00");
    for (int32_t v : {1001, Release})
      for (int k = 0; k < 4; ++k) body += char((uint32_t(v) >> (8 * k)) & 0xFF);
    StageCtrl->Dispatch(175, body);
  };
  TickClock = 100000;
  PickOn(keeper);
  MouseCursor->SetShape(6);  // the cursor of a pick, which the reply leaves alone
  reply(100000 + 96);
  EXPECT_EQ(MouseCursor->FShape, 6);
  // The own man stops (his position goes out), then the battle start.
  const Strings sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1][0], '0');
  EXPECT_NE(sent[1].find(Hex("E0 2E 00 00")), std::string::npos);  // NPC 12000
  reply(100000 + 97);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(TakeNotices(), Strings{GB("玩家监禁时间大于三天不能逃狱")});
  PickOn(guard);
  reply(100000 + 10);
  EXPECT_TRUE(TakeRequests().empty());
  PureListForm.reset();
  NPCManager.reset();
}

// The capture reply that names a sect enemy starts the battle with the man
// picked for it.
TEST_F(MenuServices, TheCaptureReplyStartsTheCaptureBattle) {
  Twb_Man& other = PutMan(2002, 210, 210);
  PlayerRecord(1001).FSectId = 3;
  MouseCursor->BeginTargetPick([] { CommandForm->OnCaptureTarget(); });
  PickOn(&other);
  EXPECT_EQ(TakeRequests(), Strings{Hex("8B 03 D2 07 00 00")});
  {
    ScopedStage stage;
    StageCtrl->Dispatch(175, Hex("03 D2 07 00 00 01"));
  }
  const Strings sent = TakeRequests();
  ASSERT_EQ(sent.size(), 2u);  // the stop's position, then the battle start
  EXPECT_EQ(sent[1][0], '0');
}

TEST_F(MenuServices, JailMapsAreThePrisons) {
  for (int32_t map : {98, 1206, 1802, 2106, 2206, 2446, 2505, 3102, 3207, 3406, 3504, 4103, 4306,
                      4385, 4505, 5102, 5202})
    EXPECT_TRUE(Twb_CommandForm::IsJailMap(map)) << map;
  // The keepers' list serves these as well, but no jail rule holds there.
  for (int32_t map : {1520, 6203, 6121, 6122, 10333, 0, 99})
    EXPECT_FALSE(Twb_CommandForm::IsJailMap(map)) << map;
}

TEST_F(MenuServices, SafeTradeWaitsWhileATradeIsBusyOrActionsAreLocked) {
  GameSet->FOptions[67] = 1;
  ScopedStage stage;
  StageCtrl->FTradeBusy = 1;
  M().RunCommand(8004);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  StageCtrl->FTradeBusy = 0;
  HandleMsg50Events(*StageCtrl, std::string("\x47\x01", 2));  // the server's action lock
  M().RunCommand(8004);
  EXPECT_EQ(MouseCursor->FPicking, 0);
  HandleMsg50Events(*StageCtrl, std::string("\x47\x02", 2));
  M().RunCommand(8004);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  MouseCursor->FPicking = 0;
  MouseCursor->OnPick = nullptr;
}

// Only servers of group 4 top up in game: with their stored-value option
// the card window opens (once, however often asked), else the refusal.
TEST_F(MenuServices, TopUpOpensTheStoredValueCardWindowOnGroupFourServers) {
  ScopedStage stage;
  StageCtrl->FServerNo = 301;
  RunCommandNo(8008);
  EXPECT_EQ(TakeNotices(), Strings{GB("充值功能暂时未开放")});
  EXPECT_FALSE(MonthCardForm);
  PaymentOptions = 8;
  RunCommandNo(8008);
  ASSERT_TRUE(MonthCardForm);
  EXPECT_TRUE(MonthCardForm->FVisible);
  Twb_MonthCardForm* first = MonthCardForm.get();
  // Up but behind another window with the focus elsewhere: the command
  // brings it to the front and back to its ATM option.
  Twb_MonthCardForm2 other;
  MenuHandler->AddForm(&other);
  MenuHandler->FocusControl(other.FCancelButton);
  ASSERT_EQ(MenuHandler->FForms.Items(MenuHandler->FForms.Count() - 1), &other);
  RunCommandNo(8008);
  EXPECT_EQ(MonthCardForm.get(), first);
  EXPECT_TRUE(MonthCardForm->FVisible);
  EXPECT_EQ(MenuHandler->FFocused, MonthCardForm->FAtmButton);
  EXPECT_EQ(MenuHandler->FForms.Items(MenuHandler->FForms.Count() - 1), MonthCardForm.get());
  MenuHandler->RemoveForm(&other);
  MenuHandler->RemoveForm(MonthCardForm.get());
  MonthCardForm.reset();
  // Another group: the choice of the top-up method.
  StageCtrl->FServerNo = 201;
  RunCommandNo(8008);
  EXPECT_FALSE(MonthCardForm);
  ASSERT_TRUE(SelectRechargeForm);
  EXPECT_TRUE(SelectRechargeForm->FVisible);
  EXPECT_TRUE(TakeNotices().empty());
  MenuHandler->RemoveForm(SelectRechargeForm.get());
  SelectRechargeForm.reset();
  PaymentOptions = 0;
}

// The character firework takes the map's shared launch slots: ten launchers
// at once, each with the window's text at the own man; the eleventh while
// all fly neither shows nor sends, and a slot the flight gave back serves
// again.
TEST_F(MenuServices, CharacterFireworksShareTheMapsTenSlots) {
  M().FFireworkText = "Hi";
  for (int n = 1; n <= 10; ++n) {
    M().UseAreaItem(37012, 1, 0);
    ASSERT_TRUE(CharFireworks.FLaunchers[n]) << n;
    EXPECT_EQ(CharFireworks.FTextLengths[n], 2);
    EXPECT_EQ(CharFireworks.FLaunchers[n]->FPatterns.size(), 2u);  // the window's two letters
    EXPECT_EQ(TakeRequests().size(), 1u) << n;
  }
  M().UseAreaItem(37012, 1, 0);
  EXPECT_TRUE(TakeRequests().empty());
  CharFireworks.FLaunchers[4].reset();
  M().UseAreaItem(37012, 1, 0);
  EXPECT_TRUE(CharFireworks.FLaunchers[4]);
  EXPECT_EQ(TakeRequests().size(), 1u);
  for (auto& slot : CharFireworks.FLaunchers) slot.reset();
  CharFireworks.FActive = 0;
}

TEST_F(MenuServices, AnAreaFireworkAtTheTopLeftShowsButSendsNothing) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MenuHandler->FMouseX = 0;
  MenuHandler->FMouseY = 0;
  M().UseAreaItem(37007, 1, 0);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FShowStep, 1000);
  MenuHandler->FMouseX = 1;
  MenuHandler->FMouseY = 1;
  M().UseAreaItem(37007, 1, 0);
  EXPECT_EQ(TakeRequests().size(), 1u);
  MapCtrl.reset();
}

TEST_F(MenuServices, ArtCreationNamesTheFirstMissingRequirement) {
  OwnRole->FBattleExpLow = 5000000;
  OwnRole->FBasicSkills[5].Level = 60;
  OwnRole->FFame = 2000;
  OwnRole->FWorldExp = 2000;
  OwnRole->FInsight = 45;
  OwnRole->FLearnPoints = 65200;
  EXPECT_EQ(M().CheckArtCreation(1), 0);
  EXPECT_EQ(M().CheckArtCreation(2), 1);
  OwnRole->FInsight = 44;
  EXPECT_EQ(M().CheckArtCreation(1), 5);
  EXPECT_THROW(M().CheckArtCreation(4), ERangeError);
}

}  // namespace
