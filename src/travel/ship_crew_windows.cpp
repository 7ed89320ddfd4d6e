// The crew windows of the ship panel: the stations pop-up, the crew job
// window with its drop-down of free jobs, and the invitation aboard.
#include <algorithm>
#include <string>

#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "travel/carts.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/picture_button.h"
#include "ui/toolkit_game.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_player.h"

// Owns the one open invitation window and is null while none is open. Callbacks that may run late
// test this pointer instead of holding the window itself.
std::unique_ptr<TDorv_InvitManGetOnShip> InvitManGetOnShip;

namespace {

constexpr int32_t SetSailTag = 927;
constexpr uint16_t CrewYellow = 0xFFE0, CrewTitle = 2113;
constexpr const char* DoubleHours[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

void CrewWindowNotice(const char* Utf8) {
  if (ToolkitGame) ToolkitGame->Notice(GB(Utf8));
}

// The captain's set-sail answer: his default jobs, then 18 with 1; or 18
// with 2.
void SendSetSail(bool OK) {
  if (BoatManager) BoatManager->OnSetSailAnswer(OK);
}

// Converted once and then kept, because the job window compares labels with this text again and
// again. The reference stays valid for the life of the program.
const std::string& Standby() {
  static const std::string text = GB("待命");
  return text;
}

// The station kind of a job name (1 mast, 2 gun deck, 5 repair room, 0 no
// job) and its encoded job: the numeral in bytes 3-4 (1-based), "炮舱" or
// "修复室" after it.
uint8_t JobCodeOfName(const std::string& Name, int32_t* Kind = nullptr) {
  // Cleared before the first return, so the caller reads kind 0 whenever the name turns out to be
  // no job.
  if (Kind) *Kind = 0;
  // In GB encoding a Chinese character takes two bytes, so four bytes cover 第 and the numeral. The
  // standby text is also four bytes long and passes here; the numeral test below has to turn it
  // away.
  if (Name.size() < 4) return 0;
  const int32_t n = ChineseNumeralIndex(Name.substr(2, 2));
  if (n == 0) return 0;
  const std::string rest = Name.substr(4, 6);
  // The gun deck is matched as a prefix and the repair room as the whole rest. Whatever else
  // follows a valid numeral counts as a mast.
  const int32_t kind = rest.rfind(GB("炮舱"), 0) == 0 ? 2 : rest == GB("修复室") ? 5 : 1;
  if (Kind) *Kind = kind;
  // With n = 3 a mast gives 3, a gun deck 12 and a repair room 22. These offsets must stay in step
  // with those in JobName, which turns the codes back into names.
  return uint8_t(kind == 2 ? n + 9 : kind == 5 ? n + 19 : n);
}

}  // namespace

// Codes fall into three ranges, and the offset of each brings the number back to one: 12 is gun
// deck 3, 21 is repair room 2. Code 0 and the gaps between the ranges give an empty string, which
// the job window shows as a blank label.
std::string JobName(uint8_t Job) {
  if (Job >= 1 && Job <= 5) return GB("第") + SeaNumeral(Job) + GB("桅杆");
  if (Job >= 10 && Job <= 16) return GB("第") + SeaNumeral(Job - 9) + GB("炮舱");
  if (Job >= 20 && Job <= 26) return GB("第") + SeaNumeral(Job - 19) + GB("修复室");
  return std::string();
}

// The callback captures nothing, so this question needs no owner window, unlike the two set-sail
// questions asked by the windows below.
void AskSetSail() {
  if (OKCancelForm) OKCancelForm->ShowConfirm(SetSailTag, GB("确定要出海吗？"), [](bool OK, int32_t) { SendSetSail(OK); });
}

std::string SeaTimeText() {
  if (!SceneCtrl) return std::string();
  // Month and day are stored from zero. With FMonth 0, FDay 8, FDoubleHour 6 and FKe 3 the result
  // is " 1月  9日 午时 3刻"; the extra blanks keep one-digit numbers aligned with two-digit ones.
  const int32_t m = SceneCtrl->FMonth + 1, d = SceneCtrl->FDay + 1;
  std::string text = (m < 10 ? " " : "") + std::to_string(m) + GB("月");
  text += (d >= 10 ? " " : "  ") + std::to_string(d) + GB("日");
  text += " " + GB(DoubleHours[SceneCtrl->FDoubleHour % 12]) + GB("时");
  text += " " + std::to_string(SceneCtrl->FKe) + GB("刻");
  return text;
}

// --- The stations pop-up ----------------------------------------------------------------

TDorv_WorkerPop::TDorv_WorkerPop() {
  SetBounds(181, 340, 435, 130);
  FTag = -1;
  FBackground = MenuPictureNumber("seaf55");
  FRowFrame = MenuPictureNumber("seaf74");
  FSailFrames = MenuPictureNumber("seaf56");
}

// Gives the clickable name rows of the current mode in screen coordinates. Painting and MouseDown
// both use this list, so a name is clicked exactly where it is drawn. Empty slots yield no row but
// leave their place blank; mode 7 has no rows.
std::vector<TDorv_WorkerPop::TRow> TDorv_WorkerPop::Rows() const {
  std::vector<TRow> rows;
  if (!CtrlBoat) return rows;
  const TDorv_CtrlBoat& p = *CtrlBoat;
  const auto at = [this](int32_t X, int32_t Y, int32_t W) { return TRect{FLeft + X, FTop + Y, FLeft + X + W, FTop + Y + 16}; };
  if (FMode == 1) {
    for (int32_t i = 1; i <= 4; ++i)
      if (p.FMasts[i].Id != 0) rows.push_back({at(75, 20 + 30 * (i - 1), 208), p.FMasts[i].Id});
  } else if (FMode >= 2 && FMode <= 4) {
    // The three tables share one layout and are indexed from 1. PaintAndHitTest makes the same
    // choice by mode, and the two must agree or names and ids drift apart.
    const TDorv_Sailor* table = FMode == 2 ? p.FGunDecks : FMode == 3 ? p.FRepairRooms : p.FStandby;
    // Slots 1 to 4 fill the left column and the rest the right one, 20 pixels apart. Slot 6 lands
    // at x 230, y 15 + 20 * 1 = 35.
    for (int32_t i = 1; i <= TDorv_CtrlBoat::Crew; ++i)
      if (table[i].Id != 0)
        rows.push_back({i <= 4 ? at(25, 15 + 20 * (i - 1), 184) : at(230, 15 + 20 * (i - 5), 184), table[i].Id});
  } else if (FMode == 5) {
    rows.push_back({at(25, 15, 168), TDorv_CtrlBoat::OwnShipId()});
  }
  return rows;
}

void TDorv_WorkerPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  // A hovered name swaps to blue on white. Just the corner of Area places the text; its full size
  // matters for the hover test alone.
  const auto text = [&](const TRect& Area, const std::string& Text, bool Hoverable) {
    const bool hovered = Hoverable && Area.Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, Area.Left, Area.Top, 0, hovered ? 31 : 0xFFFF, hovered ? 0xFFFF : 0, 300, 15, Text, !hovered);
  };
  // Plain lines cannot be hovered, so a rectangle of one pixel is enough to carry their position.
  const auto line = [&](int32_t X, int32_t Y, const std::string& Text) {
    text(TRect{FLeft + X, FTop + Y, FLeft + X + 1, FTop + Y + 1}, Text, false);
  };
  if (CtrlBoat) {
    const TDorv_CtrlBoat& p = *CtrlBoat;
    const std::vector<TRow> rows = Rows();
    if (FMode == 1) {
      for (const TRow& row : rows)
        for (int32_t i = 1; i <= 4; ++i) {
          // One person may hold several masts, so the id alone could match more than one.
          // Comparing the top edge as well ties each row to a single mast.
          if (p.FMasts[i].Id != row.Id || row.Area.Top != FTop + 20 + 30 * (i - 1)) continue;
          DrawMenuPicture(FRowFrame, FLeft + 30, FTop + 15 + 30 * (i - 1), true);
          // The job picks one of 16 sail frames laid out eight to a row, each 22 by 23. Job 10
          // gives f = 9, hence column 1, row 1 and the source rectangle 22, 23, 44, 46. The clamp
          // keeps the cell on the sheet.
          const int32_t f = std::clamp<int32_t>(p.FMasts[i].Job, 1, 16) - 1;
          DrawMenuPictureRect(FSailFrames, FLeft + 33, FTop + 17 + 30 * (i - 1),
                              TRect{(f % 8) * 22, (f / 8) * 23, (f % 8) * 22 + 22, (f / 8) * 23 + 23}, true);
          text(row.Area, GB("第") + SeaNumeral(i) + GB("桅杆") + "_" + p.FMasts[i].Name, true);
        }
    } else if (FMode >= 2 && FMode <= 4) {
      const TDorv_Sailor* table = FMode == 2 ? p.FGunDecks : FMode == 3 ? p.FRepairRooms : p.FStandby;
      // k walks the rows while i walks the slots. Rows() skipped the empty slots, so k may advance
      // on filled ones alone, in the same order.
      size_t k = 0;
      for (int32_t i = 1; i <= TDorv_CtrlBoat::Crew && k < rows.size(); ++i) {
        if (table[i].Id == 0) continue;
        std::string label;
        if (FMode == 2) {
          const size_t deck = size_t(i);
          // Slots count from 1 and the deck parts from 0. A slot beyond the fitted parts shows a
          // bare colon before the name.
          label = (deck <= p.FGunDeckParts.size() ? p.GetShipItemName(p.FGunDeckParts[deck - 1]) : std::string()) + ":";
        } else {
          label = GB(FMode == 3 ? "修复室" : "待命") + SeaNumeral(i) + ":";
        }
        text(rows[k++].Area, label + table[i].Name, true);
      }
    } else if (FMode == 5) {
      const TDorv_Boat* own = TDorv_CtrlBoat::OwnShipRecord();
      // Rows() adds exactly one row in mode 5 when the panel exists, and that was tested above, so
      // rows[0] is there.
      text(rows[0].Area, GB("船长：") + (BoatManager ? BoatManager->CaptainName : std::string()), true);
      line(225, 15, GB("差腹_") + (own ? own->Name : std::string()));
      line(25, 35, GB("海域：") + (BoatManager ? BoatManager->SeaAreaName : std::string()));
      // Ship positions are relative to the scene; adding the scene's world offset gives the
      // position shown. A ship at 300 in a scene at 2000 reads 2300.
      const int32_t ox = SceneCtrl ? SceneCtrl->FWorldX : 0, oy = SceneCtrl ? SceneCtrl->FWorldY : 0;
      line(25, 55, GB("座标：") + std::to_string((own ? own->X : 0) + ox) + "_" + std::to_string((own ? own->Y : 0) + oy));
      line(25, 75, GB("时辰：") + SeaTimeText());
    }
  }
  // Stands outside the panel branch because the ferry view takes its data from BoatMenuTemp and
  // the cart, and needs no CtrlBoat.
  if (FMode == 7 && BoatMenuTemp) {
    // The ferry the own character rides, with the scene's offsets.
    const TDorv_Cart* ferry =
        CartManager && OwnRole ? CartManager->GetCart(CartManager->IndexOfCart(OwnRole->FCartId)) : nullptr;
    const int32_t ox = SceneCtrl ? SceneCtrl->FWorldX : 0, oy = SceneCtrl ? SceneCtrl->FWorldY : 0;
    line(25, 15, BoatMenuTemp->FSeaZoneText);
    line(25, 35, GB("座标：") + std::to_string((ferry ? ferry->FX : 0) + ox) + "_" + std::to_string((ferry ? ferry->FY : 0) + oy));
    line(25, 55, GB("时辰：") + SeaTimeText());
  }
  // The window claims the hover before its children are painted, so a child under the mouse that
  // claims it too has the last word.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A click on a name makes that person the whisper target. The first row under the mouse decides,
// and the ferry view has nothing to click.
void TDorv_WorkerPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!CtrlBoat || FMode == 7) return;
  for (const TRow& row : Rows()) {
    if (!row.Area.Contains(X, Y)) continue;
    // The captain clicking his own row would otherwise be set to whisper to himself.
    if (FMode == 5 && row.Id == OwnPlayerId()) return;
    CtrlBoat->SetWhisperTarget(row.Id);
    return;
  }
}

// --- The invitation aboard -------------------------------------------------------------

TDorv_InvitManGetOnShip::TDorv_InvitManGetOnShip() {
  SetBounds(380, 114, 270, 350);
  FBackground = MenuPictureNumber("ash001");
  FOKButton = PictureButton(this, 65, 270, 48, 20, "yes001");
  FOKButton->SetFontColor(0xFFE0);
  FOKButton->OnClick = [this](int32_t) { OkClick(); };
  FCancelButton = PictureButton(this, 148, 270, 48, 20, "yes002");
  FCancelButton->SetFontColor(0xFFE0);
  FCancelButton->OnClick = [this](int32_t) { CancelClick(); };
}

// A second call while the window is open changes nothing. The form is added to the handler first,
// because ShowForShip then asks that handler for focus and modality.
void OpenInvitation() {
  if (InvitManGetOnShip) return;
  InvitManGetOnShip = std::make_unique<TDorv_InvitManGetOnShip>();
  if (MenuHandler) MenuHandler->AddForm(InvitManGetOnShip.get());
  InvitManGetOnShip->ShowForShip();
}

// Runs on opening and again after each pick on the map, since MouseDown hides the window and gives
// up modality for the pick. It must therefore leave FNames alone.
void TDorv_InvitManGetOnShip::ShowForShip() {
  const uint8_t kind = CtrlBoat ? CtrlBoat->FShipKind : 0;
  // The seats decide how many numbered lines Paint draws: kind 4 shows four, kinds 5 and 6 show
  // six, and kinds without an entry show none. They do not limit AddName, which goes by the crew
  // size.
  FSeats = kind == 2 || kind == 7 ? 1 : kind == 3 ? 3 : kind == 4 ? 4 : kind == 5 || kind == 6 ? 6 : 0;
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_InvitManGetOnShip::AddName(const std::string& Name) {
  // No more names than people can come aboard.
  if (Name.empty() || FNames.size() >= TDorv_CtrlBoat::Crew) return;
  if (std::find(FNames.begin(), FNames.end(), Name) == FNames.end()) FNames.push_back(Name);
}

void TDorv_InvitManGetOnShip::RemoveName(const std::string& Name) {
  FNames.erase(std::remove(FNames.begin(), FNames.end(), Name), FNames.end());
}

void TDorv_InvitManGetOnShip::OkClick() {
  // With guests on the list the way leads through the job window, which asks about setting sail
  // later. An empty list means sailing alone, so the question comes at once.
  if (!FNames.empty()) return Finish();
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(SetSailTag, GB("确定要出海吗？"),
                              [this](bool OK, int32_t) { AnswerSetSail(OK); }, TDialogOwner(*this));
}

void TDorv_InvitManGetOnShip::AnswerSetSail(bool OK) {
  // Closing may destroy this object. After it, just the parameter and a free function are used; no
  // member may be touched here.
  CloseWindow();
  SendSetSail(OK);
}

void TDorv_InvitManGetOnShip::Finish() {
  // Read before closing, because CloseWindow empties the list.
  const bool guests = !FNames.empty();
  if (MouseCursor) MouseCursor->CancelMode();
  CloseWindow();
  // Mode 1 makes the job window ask about setting sail once the jobs are confirmed. A job window
  // that is already open is left as it is.
  if (guests && !AllotWork) OpenAllotWork(1);
}

// Takes back the whole list by sending command 29 for each name still known to PlayerManager; the
// others are skipped. The window itself stays open with an empty list.
void TDorv_InvitManGetOnShip::CancelClick() {
  for (const std::string& name : FNames) {
    const Twb_Player* p = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(name)) : nullptr;
    if (p && MsgSender) MsgSender->SendShipCommand(29, Twb_MsgSender::IntToLEBytes4(p->FId));
  }
  FNames.clear();
}

void TDorv_InvitManGetOnShip::CloseWindow() {
  FNames.clear();
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Releasing the pointer first makes the window count as closed at once, while the handler takes
  // over its disposal. A window that is not the registered one must not free the one that is.
  if (InvitManGetOnShip.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(InvitManGetOnShip.release());
  else
    InvitManGetOnShip.reset();
}

void TDorv_InvitManGetOnShip::PickInvitee() {
  const Twb_Man* man = MenuHandler ? dynamic_cast<Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  const Twb_Man* own = OwnMan();
  // Each way out of the pick has to end here, or the window hidden by MouseDown would stay hidden.
  const auto again = [] {
    if (InvitManGetOnShip) InvitManGetOnShip->ShowForShip();
  };
  // A click on nothing, on oneself or on someone who is not a listed player brings the window back
  // without a message.
  if (!man || man == own || !PlayerManager || PlayerManager->IndexOf(man->FId) < 0) return again();
  const int32_t id = man->FId;
  if (wb_Mans && wb_Mans->IndexOf(id) >= 0) {
    const bool ownMerchant = own && IsMerchantCode(own->GetLook()), merchant = IsMerchantCode(man->GetLook());
    // The first rule that applies gives the message, so a grouped man with a horse is refused for
    // the group. Merchants and others never mix: the last two rules compare both sides.
    const char* refusal = man->FGroupId != 0          ? "此人在组队状态不能上船"
                          : man->PetKind() > 0        ? "宠物不能带上船"
                          : man->FMercenary           ? "佣兵不能带上船"
                          : man->FFollower            ? "运镖不能上船"
                          : man->FHorse               ? "带马不能上船"
                          : ownMerchant && !merchant  ? "只能邀请商人"
                          : !ownMerchant && merchant  ? "不能邀请商人"
                                                      : nullptr;
    if (refusal) {
      CrewWindowNotice(refusal);
      return again();
    }
  }
  // This just asks. The name is not put on the list here; that is left to AddName.
  if (MsgSender) MsgSender->SendShipCommand(13, Twb_MsgSender::IntToLEBytes4(id));
  again();
}

void TDorv_InvitManGetOnShip::AnswerRemove(bool OK, const std::string& Name) {
  if (OK) {
    // The player is looked up when the answer comes, not when the question was asked, because he
    // may have left in between. The name stays listed here until RemoveName takes it off.
    const Twb_Player* p = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
    if (p && MsgSender) MsgSender->SendShipCommand(29, Twb_MsgSender::IntToLEBytes4(p->FId));
  }
  // Modality is set again after either answer, so the invitation keeps the input once the question
  // is gone.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_InvitManGetOnShip::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawControlText(2, FLeft + 86, FTop + 20, 0, 21, 0, 200, 20, GB("邀人上船"), true);
  for (int32_t k = 1; k <= FSeats; ++k)
    DrawControlText(0, FLeft + 25, FTop + 80 + 25 * (k - 1), 0, 31, 0, 40, 20, std::to_string(k) + ".", true);
}

void TDorv_InvitManGetOnShip::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX - FLeft, my = Handler.FMouseY - FTop;
  for (size_t k = 0; k < FNames.size(); ++k) {
    const int32_t y = 80 + 25 * int32_t(k);
    // A name is 8 pixels wide per byte, so three Chinese characters make 6 bytes and 48 pixels,
    // from x 45 to 92. MouseDown repeats this rectangle for its clicks; change both together.
    const bool hovered = mx >= 45 && mx < 45 + 8 * int32_t(FNames[k].size()) && my >= y && my < y + 16;
    DrawControlText(0, FLeft + 45, FTop + y, 0, hovered ? 0xFFFF : 31, hovered ? 31 : 0, 300, 20, FNames[k], !hovered);
  }
  const bool kind8 = CtrlBoat && CtrlBoat->FShipKind == 8;
  if (kind8) {
    DrawControlText(0, FLeft + 25, FTop + 55, 0, 21, 0, 300, 20, GB("请独自前往战场"), true);
  } else {
    const bool hovered = mx >= 25 && mx < 73 && my >= 55 && my < 71;
    DrawControlText(0, FLeft + 25, FTop + 55, 0, hovered ? 0xFFFF : 21, hovered ? 31 : 0, 300, 20, GB("点选玩家"), !hovered);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_InvitManGetOnShip::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // PaintAndHitTest shows a notice instead of the pick line for this kind, so clicks are ignored
  // as a whole.
  if (CtrlBoat && CtrlBoat->FShipKind == 8) return;
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x >= 25 && x < 89 && y >= 55 && y < 71) {
    if (MouseCursor) {
      MouseCursor->SetShape(6);
      // The callback asks the global pointer, because the window may have been closed before the
      // target is picked.
      MouseCursor->BeginTargetPick([] {
        if (InvitManGetOnShip) InvitManGetOnShip->PickInvitee();
      });
    }
    // Both the modality and the window itself must go, so that the next click can reach the map.
    if (MenuHandler) MenuHandler->SetModal(false, this);
    SetVisible(false);
    return;
  }
  for (size_t k = 0; k < FNames.size(); ++k) {
    const int32_t top = 80 + 25 * int32_t(k);
    if (x < 45 || x >= 45 + 8 * int32_t(FNames[k].size()) || y < top || y >= top + 16) continue;
    // Copied, because the list can change while the question is open. The name also travels as the
    // dialog's key and returns to AnswerRemove.
    const std::string name = FNames[k];
    if (OKCancelForm)
      OKCancelForm->ShowConfirmKey(name, GB("你是否要请") + name + GB("下船？"),
                                   [this](bool OK, const std::string& Key) { AnswerRemove(OK, Key); }, TDialogOwner(*this));
    return;
  }
}

// --- The crew job window ----------------------------------------------------------------

TDorv_AllotWorkPop::TDorv_AllotWorkPop(TDorv_AllotWork& Owner) : FOwner(Owner) {
  SetBounds(185, 127, 101, 199);
  FTag = -1;
  if (FUpButton) FUpButton->SetBounds(85, 4, 15, 15);
  if (FDownButton) FDownButton->SetBounds(85, 180, 15, 15);
  if (FThumb) FThumb->SetBounds(88, 20, 10, 10);
}

void TDorv_AllotWorkPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // The frame is joined from two cuts of one picture: 80 pixels from the left and 21 from the
  // right, together the window's width of 101.
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 80, 199}, true);
  DrawMenuPictureRect(FPicture, FLeft + 80, FTop, TRect{119, 0, 140, 199}, true);
  DrawMenuPictureRect(FHighlightPicture, FLeft + 88, FTop + 20, TRect{0, 0, 10, 150}, true);
  DrawMenuPictureRect(FHighlightPicture, FLeft + 88, FTop + 170, TRect{0, 286, 10, 296}, true);
  const std::vector<std::string>& list = FOwner.FFreeJobs;
  for (int32_t k = 0; k < FShownRows; ++k) {
    const size_t index = size_t(FTopRow + k);
    if (index >= list.size()) break;
    const TRect area{FLeft + 4, FTop + 22 + 20 * k, FLeft + 85, FTop + 38 + 20 * k};
    const bool hovered = area.Contains(Handler.FMouseX, Handler.FMouseY);
    DrawControlText(0, FLeft + 5, FTop + 22 + 20 * k, 0, hovered ? 2016 : 31, hovered ? 0xF800 : 0, 128, 15, list[index],
                    !hovered);
    const std::string& job = list[index];
    // A full gun deck name has four characters, that is eight bytes. Hovering it shows the part
    // fitted there: deck 2 reads FGunDeckParts[1].
    if (hovered && CtrlBoat && job.size() >= 8 && job.substr(4, 4) == GB("炮舱")) {
      const int32_t n = ChineseNumeralIndex(job.substr(2, 2));
      const std::string name = n >= 1 && size_t(n) <= CtrlBoat->FGunDeckParts.size()
                                   ? CtrlBoat->GetShipItemName(CtrlBoat->FGunDeckParts[size_t(n - 1)])
                                   : std::string();
      DrawControlText(0, FLeft + 75, FTop + 22 + 20 * k, 0, 2113, 0xFFE0, 128, 15, name, false);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_AllotWorkPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int32_t k = 0; k < FShownRows; ++k)
    if (TRect{FLeft + 4, FTop + 22 + 20 * k, FLeft + 85, FTop + 38 + 20 * k}.Contains(X, Y)) {
      // Rows below the end of the list can be clicked too; AssignJob rejects their index.
      FOwner.AssignJob(FTopRow + k);
      return;
    }
}

TDorv_AllotWork::TDorv_AllotWork(uint8_t Mode) : FMode(Mode) {
  SetBounds(230, 25, 330, 489);
  FBackground = MenuPictureNumber("seaf07");
  FJobBox = MenuPictureNumber("yes003");
  FOKButton = PictureButton(this, 80, 387, 64, 28, "seaf11");
  FOKButton->OnClick = [this](int32_t) { ConfirmJobs(); };
  FResetButton = PictureButton(this, 190, 387, 64, 28, "seaf12");
  FResetButton->OnClick = [this](int32_t) { ResetJobs(); };
  // Mode 2 can be left by this button. Mode 1 follows the invitation and has none, so there the
  // way on leads through the OK button.
  if (Mode == 2) {
    FCloseButton = PictureButton(this, 306, 1, 23, 23, "seaf08");
    FCloseButton->OnClick = [this](int32_t) { CloseWindow(); };
  }
  // Slot 1 gets no row, since his jobs are filled in by AppendDefaultJobs. Empty slots get no
  // button, and the tag carries the slot number so that one handler serves all rows.
  for (int32_t i = 2; i <= TDorv_CtrlBoat::Crew; ++i) {
    if (!CtrlBoat || CtrlBoat->FCrew[i].Id == 0) continue;
    FDropButtons[i] = PictureButton(this, 264, 40 * i + 20, 17, 20, "ivt005");
    FDropButtons[i]->FTag = i;
    FDropButtons[i]->OnClick = [this](int32_t Row) { OpenJobList(Row); };
  }
  FJobPop = std::make_unique<TDorv_AllotWorkPop>(*this);
  if (MenuHandler) MenuHandler->AddForm(FJobPop.get());
}

TDorv_AllotWork::~TDorv_AllotWork() {
  // The handler knows the drop-down as a form of its own, so it must forget it before the member
  // is destroyed.
  if (MenuHandler && FJobPop) MenuHandler->RemoveForm(FJobPop.get());
}

void OpenAllotWork(uint8_t Mode) {
  if (AllotWork) return;
  AllotWork = std::make_unique<TDorv_AllotWork>(Mode);
  if (MenuHandler) MenuHandler->AddForm(AllotWork.get());
  AllotWork->FillJobs();
}

void TDorv_AllotWork::FillJobs() {
  FAllJobs.clear();
  if (CtrlBoat) {
    int32_t category = -1, n = 0;
    for (uint8_t part : CtrlBoat->FStationParts) {
      const int32_t c = part / 10;
      // The number restarts whenever the category, the tens digit, changes. Parts 11, 12, 21 give
      // mast 1, mast 2 and gun deck 1. This relies on parts of one category standing together.
      n = c == category ? n + 1 : 1;
      category = c;
      // The numerals go to ten: masts past them are not offered.
      if (c == 1 && n <= 10) FAllJobs.push_back(GB("第") + SeaNumeral(n) + GB("桅杆"));
      if (c == 2 && n <= 7) FAllJobs.push_back(JobName(uint8_t(n + 9)));
      if (c == 5 && n <= 7) FAllJobs.push_back(JobName(uint8_t(n + 19)));
    }
  }
  // Standby closes the list, so there is always something to choose, even without a panel.
  FAllJobs.push_back(Standby());
  FFreeJobs = FAllJobs;
  for (int32_t i = 2; i <= TDorv_CtrlBoat::Crew; ++i) FLabels[i] = CtrlBoat ? JobName(CtrlBoat->FCrew[i].Job) : std::string();
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_AllotWork::OpenJobList(int32_t Row) {
  if (Row < 2 || Row > TDorv_CtrlBoat::Crew) return;
  FEditedRow = uint8_t(Row);
  // The count has to match the free jobs before the list opens, or scrolling would use the length
  // of an earlier list.
  FJobPop->SetItemCount(int32_t(FFreeJobs.size()));
  FJobPop->Popup(FLeft + 185, FTop + 40 * Row + 40);
}

void TDorv_AllotWork::RestoreFreeJobs() { FFreeJobs = FAllJobs; }

void TDorv_AllotWork::AssignJob(int32_t Item) {
  if (Item < 0 || size_t(Item) >= FFreeJobs.size() || FEditedRow < 2) return;
  // Item counts in the current free list, so the label must be read before that list is rebuilt.
  FLabels[FEditedRow] = FFreeJobs[size_t(Item)];
  RestoreFreeJobs();
  for (int32_t i = 2; i <= TDorv_CtrlBoat::Crew; ++i) {
    // Standby is never taken off, because any number of people may wait. Rebuilding from the full
    // list also frees the row's former job: whoever moves from mast 1 to gun deck 1 returns mast 1
    // and takes the deck away.
    if (!CtrlBoat || CtrlBoat->FCrew[i].Id == 0 || FLabels[i] == Standby()) continue;
    FFreeJobs.erase(std::remove(FFreeJobs.begin(), FFreeJobs.end(), FLabels[i]), FFreeJobs.end());
  }
  FJobPop->FTopRow = 0;
  FJobPop->SetItemCount(int32_t(FFreeJobs.size()));
  FJobPop->PlaceThumb();
}

// Gives the captain the first free job of each kind, since his id is also the ship's id. Free jobs
// mast 2, gun deck 1, mast 3 and standby add the codes 2 and 10.
void TDorv_AllotWork::AppendDefaultJobs(std::vector<TJobEntry>& Entries) const {
  bool gun = false, mast = false, room = false;
  for (const std::string& job : FFreeJobs) {
    int32_t kind = 0;
    const uint8_t code = JobCodeOfName(job, &kind);
    // For a name without a job the reference falls on the room flag, which does no harm because
    // the next line leaves before it is written.
    bool& taken = kind == 2 ? gun : kind == 1 ? mast : room;
    if (kind == 0 || taken) continue;
    Entries.push_back({TDorv_CtrlBoat::OwnShipId(), code});
    taken = true;
  }
}

void TDorv_AllotWork::ConfirmJobs() {
  std::vector<TJobEntry> entries;
  for (int32_t i = 2; i <= TDorv_CtrlBoat::Crew && CtrlBoat; ++i) {
    if (CtrlBoat->FCrew[i].Id == 0) continue;
    // A blank label, as left by ResetJobs, counts as standby. People on standby get no entry in
    // the message.
    const std::string label = FLabels[i].empty() ? Standby() : FLabels[i];
    if (label == Standby()) continue;
    if (std::find(FAllJobs.begin(), FAllJobs.end(), label) == FAllJobs.end()) continue;
    if (const uint8_t code = JobCodeOfName(label)) entries.push_back({CtrlBoat->FCrew[i].Id, code});
  }
  AppendDefaultJobs(entries);
  if (MsgSender) MsgSender->SendShipCommand(15, JobEntriesBytes(entries));
  // A reassignment at sea ends here. In mode 1 the window stays until the set-sail question is
  // answered.
  if (FMode != 1) return CloseWindow();
  if (OKCancelForm)
    OKCancelForm->ShowConfirm(0, GB("确定要出海吗？"), [this](bool OK, int32_t) { AnswerSetSail(OK); }, TDialogOwner(*this));
}

void TDorv_AllotWork::AnswerSetSail(bool OK) {
  // As in the invitation, the object may be gone after this, so the answer is sent through globals
  // and the parameter alone.
  CloseWindow();
  if (MsgSender) MsgSender->SendShipCommand(18, std::string(1, char(OK ? 1 : 2)));
}

void TDorv_AllotWork::ResetJobs() {
  // Nothing is sent here. The emptied labels take effect when the jobs are confirmed.
  RestoreFreeJobs();
  for (std::string& label : FLabels) label.clear();
}

void TDorv_AllotWork::CloseWindow() {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  if (AllotWork.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(AllotWork.release());
  else
    AllotWork.reset();
}

void TDorv_AllotWork::Paint() {
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  for (int32_t i = 2; i <= TDorv_CtrlBoat::Crew && CtrlBoat; ++i) {
    if (CtrlBoat->FCrew[i].Id == 0) continue;
    // The box is again two cuts, 70 and 31 pixels wide, making the same 101 as the drop-down that
    // opens beneath it. The step of 40 per slot is shared with the drop buttons.
    DrawMenuPictureRect(FJobBox, FLeft + 185, FTop + 40 * i + 15, TRect{0, 0, 70, 32}, true);
    DrawMenuPictureRect(FJobBox, FLeft + 255, FTop + 40 * i + 15, TRect{127, 0, 158, 32}, true);
    DrawControlText(0, FLeft + 194, FTop + 40 * i + 23, 0, CrewYellow, 0, 100, 15, FLabels[i], true);
    DrawControlText(0, FLeft + 55, FTop + 40 * i + 25, 0, 31, 0, 120, 20, CtrlBoat->FCrew[i].Name, true);
  }
  DrawControlText(0, FLeft + 132, FTop + 70, 0, CrewTitle, 0, 100, 15, GB("分配工作"), true);
}

void TDorv_AllotWork::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
