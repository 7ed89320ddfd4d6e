/*
 * Leads the player through creating a martial art, one window per step. Step 1 chooses a general
 * or a joint art and step 2 the weapon kind, which leads to a self challenge. ChallengeWon then
 * opens step 3 for a general art or asks for a partner for a joint one; step 4 is the joint
 * window, with an inviter's and an invited man's form. Values that must outlive a window, such as
 * weapon skill and skill level, are kept on CommandForm. HandOver passes the finished choice to
 * the light builder, and FHandedOver tells Close whether the creation is being dropped.
 */
#include "skills/created/MainWugon.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "chat/notice.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/key_owners.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "skills/created/BuildLight.h"
#include "skills/created/created_art_messages.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/skill_colours.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/cursor_tools.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_MainWugon> MainWugon;

// The order of the rows matters: step 2 lists the labels in this order and ChooseEntry uses the
// chosen row as the index.
const TCreatedWeaponKind CreatedWeaponKinds[CreatedWeaponKindCount] = {
    {"剑", 2, "基本剑法", 2}, {"刀", 0, "基本刀法", 1}, {"棍", 4, "基本棍法", 3},
    {"掌", 11, "搏击格斗", 0}, {"鞭", 3, "基本鞭法", 5}, {"枪", 1, "基本枪法", 4},
};

namespace {

using SkillColour::Blue, SkillColour::Yellow, SkillColour::Grey, SkillColour::Dark, SkillColour::Red,
    SkillColour::Green;
// The lowest level of an art that step 3 accepts as a reference; the choice list shows lower ones
// in red.
constexpr int32_t ReferenceLevel = 60;
// Counted in bytes: 14 hold seven characters of two bytes.
constexpr int32_t NameMostBytes = 14;
// The cursor shape of the partner pick.
constexpr int32_t PartnerCursor = 50;
// Equipment slot of the weapon.
constexpr int WeaponSlot = 6;

// Arts never offered as reference arts.
constexpr int32_t BarredReferenceArts[] = {3858, 2606, 3842, 1519, 2709, 3865, 2611, 3828,
                                            3867, 2511, 3811, 1033, 3808, 3873, 3862};

std::string ManName(int32_t Id) {
  if (!wb_Mans) return std::string();
  const Twb_Man* man = wb_Mans->GetMan(wb_Mans->IndexOf(Id));
  return man ? man->GetName() : std::string();
}

// Whether the own weapon fits the weapon kind of the row.
bool WeaponFits(const TCreatedWeaponKind& Kind) {
  const int16_t weapon = OwnRole ? OwnRole->FEquipment[WeaponSlot].ItemId : 0;
  // Class 0 is fighting without a weapon: an empty slot fits, and so do the item ids 18000 to
  // 18999.
  if (Kind.WeaponClass == 0) return weapon == 0 || weapon / 1000 == 18;
  if (weapon <= 0) return false;
  const uint16_t row = GetItemRow(uint16_t(weapon));
  // Row 0 means the item has no table entry, so it fits no kind.
  return row != 0 && ItemTable[row].Kind == Kind.WeaponClass;
}

void DrawCreationText(int32_t Font, int32_t X, int32_t Y, TColor565 Colour, int32_t Wrap,
              const std::string& Text) {
  DrawControlText(Font, X, Y, 0, Colour, 0, Wrap, 20, Text, true);
}

}  // namespace

bool IsReferenceCandidate(int32_t ArtId) {
  if (std::find(std::begin(BarredReferenceArts), std::end(BarredReferenceArts), ArtId) !=
      std::end(BarredReferenceArts))
    return false;
  // Without the art table nothing can be judged, so no art is offered.
  if (ArtId > 10000 || !KFManager) return false;
  const uint8_t kind = KFManager->GetKFKind(ArtId);
  if (kind == 1 || kind == 4) return false;
  return KFManager->GetKFListFlag(ArtId) != 1;
}

// --- The choice list -------------------------------------------------------

TDorv_WugonPop::TDorv_WugonPop(uint8_t Kind) : FKind(Kind) {
  // Kind 1 lists the entries of the creation window, kind 2 the sounds of the light builder;
  // MouseDown sends the choice on accordingly.
  SetBounds(90, 50, 184, Kind == 1 ? 120 : 180);
  FPicture = MenuPictureNumber(Kind == 1 ? "cwugon6" : "cwugon29");
  CreateScrollButtons();
}

void TDorv_WugonPop::CreateScrollButtons() {
  // The base call has to come first, because the lines below place and dress the buttons it
  // provides.
  TDorv_PopForm::CreateScrollButtons();
  FTrackPicture = MenuPictureNumber("cwugon21");
  FUpButton->SetBounds(FWidth - 16, 2, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FDownButton->SetBounds(FWidth - 16, FHeight - 17, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FThumb->SetBounds(FWidth - 15, 20, 13, 13);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
}

int32_t TDorv_WugonPop::ShownRowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < FShownRows; ++i) {
    // Rows are 20 apart but only 16 high, so row 2 covers FTop + 62 to FTop + 77 and the gap below
    // it belongs to no row. The result counts from the first shown row, not from the start of the
    // list.
    const int32_t top = FTop + 22 + 20 * i;
    if (X >= FLeft + 5 && X < FLeft + 132 && Y >= top && Y < top + 16) return i;
  }
  return -1;
}

void TDorv_WugonPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!MenuHandler) return;
  // Uses the handler's mouse position, as painting does, so the row that is pressed is the row
  // that was highlighted.
  const int32_t i = ShownRowAt(MenuHandler->FMouseX, MenuHandler->FMouseY);
  (void)X, (void)Y;
  if (i < 0) return;
  // The top row turns the place on screen into a list entry: scrolled down by 3, the second shown
  // row (i = 1) is entry 4.
  if (FKind == 1 && MainWugon)
    MainWugon->ChooseEntry(FTopRow + i);
  else if (FKind == 2 && LightForm)
    LightForm->ChooseSound(FTopRow + i);
}

void TDorv_WugonPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  if (FKind == 2)
    DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 184, 180}, true);
  else
    DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The track is drawn in two parts that meet. In a list 120 high the first is 71 rows from FTop +
  // 20, and the end piece of 10 rows follows at FTop + 91.
  DrawMenuPictureRect(FTrackPicture, FLeft + FWidth - 16, FTop + 20, TRect{0, 0, 16, FHeight - 49}, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + FWidth - 16, FTop + FHeight - 29, TRect{0, 190, 16, 200},
                      true);
  const int32_t hovered = ShownRowAt(Handler.FMouseX, Handler.FMouseY);
  // Steps 1 and 2 have no art levels, so their lists show the labels alone.
  const bool levels = FKind == 1 && MainWugon && !MainWugon->FArtLevels.empty();
  for (int32_t i = 0; i < FShownRows; ++i) {
    const size_t row = size_t(FTopRow + i);
    // The list may hold fewer entries than there are places on screen.
    if (row >= FRows.size()) break;
    const int32_t y = FTop + 22 + 20 * i;
    DrawControlText(0, FLeft + 5, y, 0, i == hovered ? Green : Blue, i == hovered ? Red : 0, 200, 15,
                    FRows[row], true);
    if (levels && row < MainWugon->FArtLevels.size()) {
      const int32_t level = MainWugon->FArtLevels[row];
      DrawControlText(0, FLeft + 141, y, 0, level < ReferenceLevel ? Red : Blue, 0, 200, 15,
                      std::to_string(level), true);
    }
  }
  // Set before the children are painted, so a child that enters itself as hovered there has the
  // last word.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The creation window -----------------------------------------------------

TDorv_MainWugon::TDorv_MainWugon(uint8_t Step, int32_t Param) : FStep(Step) {
  SetBorderWidth(0);
  const bool simplified = IsSimplifiedChinese(false);
  auto button = [this](const char* Picture, int32_t L, int32_t T, int32_t W, int32_t H,
                       std::function<void()> Press) {
    auto* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(L, T, W, H);
    b->OnMouseDown = std::move(Press);
    return b;
  };
  auto closeButton = [this](int32_t L, int32_t T) {
    FCloseButton = new Twb_CloseButton(this);
    FCloseButton->FPicture = MenuPictureNumber("cls002");
    FCloseButton->SetBounds(L, T, 16, 16);
    FCloseButton->OnMouseDown = [this] { Close(); };
  };
  auto editor = [this](int32_t L, int32_t T) {
    FEditor = new Twb_Editor(this);
    FEditor->SetBounds(L, T, 150, 32);
    FEditor->SetMaxLength(NameMostBytes);
    FEditor->SetFontColor(Yellow);
  };
  const char* namePicture = simplified ? "cwugon12" : "cwugon11";
  FFieldPicture = MenuPictureNumber("cwugon26");
  // In step 4 the parameter is the side: 1 for the inviter, otherwise the invited man.
  if (Step == 4) FParam = uint8_t(Param);
  if (Step <= 2) {
    SetBounds(280, 130, 274, 184);
    FPicture = MenuPictureNumber("cwugon1");
    button("ivt005", 213, 86, 17, 20, [this] { ShowChoiceList(); });
    FOKButton = button("yes001", 67, 135, 48, 20, [this] { ConfirmClick(); });
    button("yes002", 157, 135, 48, 20, [this] { CancelClick(); });
  } else if (Step == 3) {
    SetBounds(280, 110, 295, 326);
    FPicture = MenuPictureNumber("cwugon2");
    editor(55, 201);
    button("ivt005", 223, 127, 17, 20, [this] { ShowChoiceList(); });
    FNameButton = button(namePicture, 102, 259, 90, 25, [this] { ToLightBuilder(); });
    closeButton(264, 15);
  } else {
    SetBounds(190, 90, 520, 361);
    FPicture = MenuPictureNumber("cwugon3");
    FExtraPicture1 = MenuPictureNumber("cwugon25");
    FExtraPicture2 = MenuPictureNumber("cwugon16");
    // The inviter works in the left half and also has the name field, the way to the light builder
    // and the close button. The invited man only picks and confirms a reference art, in the right
    // half.
    if (FParam == 1) {
      editor(48, 232);
      button("ivt005", 213, 164, 17, 20, [this] { ShowChoiceList(); });
      FOKButton = button("yes001", 113, 275, 48, 20, [this] { ConfirmClick(); });
      FNameButton = button(namePicture, 92, 305, 90, 25, [this] { ToLightBuilder(); });
      closeButton(488, 17);
    } else {
      FOKButton = button("yes001", 357, 275, 48, 20, [this] { ConfirmClick(); });
      button("ivt005", 457, 164, 17, 20, [this] { ShowChoiceList(); });
    }
  }
  FHandedOver = 0;
  // The list must exist before FillChoices and FindReferenceArts run, since both write into its
  // rows.
  FPop = std::make_unique<TDorv_WugonPop>(1);
  if (MenuHandler) MenuHandler->AddForm(FPop.get());
  FillChoices();
  // Here the parameter is the sort of art from step 1: 1 general, 2 joint. ChallengeWon decides by
  // it how to go on.
  if (Step == 2 && Param > 0) FKind = uint8_t(Param);
  if (Step == 3 && Param >= 0) {
    FWeaponSkill = uint8_t(Param);
    FindReferenceArts(2, Param);
  }
  if (Step == 4) {
    FRefConfirmed = 0;
    FPartnerRefArt = 0;
    FArtName.clear();
    // The parameter is already taken by the side, so the weapon skill comes from CommandForm,
    // where ChallengeWon left it.
    FindReferenceArts(2, CommandForm ? CommandForm->FArtWeaponSkill : 0);
  }
  // Comes last, when the rows are complete.
  FPop->SetRowCount(int32_t(FPop->FRows.size()));
}

TDorv_MainWugon::~TDorv_MainWugon() {
  // After Close the list has already been passed on and FPop is null, so it is not removed twice.
  if (FPop && MenuHandler) MenuHandler->RemoveForm(FPop.get());
}

void TDorv_MainWugon::FillChoices() {
  FPop->FRows.clear();
  switch (FStep) {
    case 1:
      FTitle = GB("选择自创武功分类");
      // The order counts: row 0 is the general art and row 1 the joint art, and ConfirmClick turns
      // the row into kind 1 or 2.
      FPop->FRows = {GB("一般武学"), GB("合体技武学")};
      break;
    case 2:
      FTitle = GB("自创武功种类设定");
      for (const TCreatedWeaponKind& k : CreatedWeaponKinds) FPop->FRows.push_back(GB(k.Label));
      break;
    default:
      // The rows stay empty here; the constructor fills them with the reference arts afterwards.
      FTitle = GB(FStep == 3 ? "自创武功设定" : "自创合体技武功设定");
      FLabel1 = GB("自创参考武功");
      FLabel2 = GB("自创武功命名");
      break;
  }
}

void OpenMainWugon(uint8_t Step, int32_t Param, const std::string& Data) {
  MainWugon = std::make_unique<TDorv_MainWugon>(Step, Param);
  if (MenuHandler) MenuHandler->AddForm(MainWugon.get());
  MainWugon->ShowModal(Data);
}

void TDorv_MainWugon::ShowModal(const std::string& Data) {
  // The data starts with two ids of four bytes, the inviter's and then the partner's. Shorter data
  // is not read at all.
  if (FStep == 4 && Data.size() >= 8) {
    RecordReader reader(Data);
    FInviterId = reader.I32();
    FPartnerId = reader.I32();
    FInviterName = ManName(FInviterId);
    FPartnerName = ManName(FPartnerId);
  }
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_MainWugon::Close() {
  // Message 10 goes out when step 3 or the inviter's step 4 is closed without a hand-over. Steps 1
  // and 2 and the invited man's window close without it.
  if (!FHandedOver && (FStep == 3 || (FStep == 4 && FParam == 1))) SendCreateArt(10);
  FArtIds.clear();
  FArtLevels.clear();
  // The list is released before the window itself goes, so the destructor finds nothing left to
  // remove.
  if (MenuHandler && FPop) MenuHandler->DisposeForm(FPop.release());
  DisposeFormSlot(MainWugon, this);
}

void TDorv_MainWugon::ShowChoiceList() {
  if (!FPop) return;
  if (FStep <= 2) return FPop->Popup(FLeft + 44, FTop + 105);
  if (FStep == 3) return FPop->Popup(FLeft + 55, FTop + 145);
  // Once the reference is confirmed it has been sent, so the list no longer opens to change it.
  if (FRefConfirmed) return;
  FPop->Popup(FLeft + (FParam == 1 ? 45 : 289), FTop + 184);
}

void TDorv_MainWugon::ChooseEntry(int32_t Row) {
  // Cleared before the checks: a refused row leaves the text empty, and ConfirmClick does nothing
  // without a text.
  FChosenText.clear();
  if (!FPop || Row < 0 || Row >= int32_t(FPop->FRows.size())) return;
  if (FStep == 1) {
    FChosenValue = uint8_t(Row);
  } else if (FStep == 2) {
    if (Row >= CreatedWeaponKindCount) return;
    const TCreatedWeaponKind& kind = CreatedWeaponKinds[Row];
    FChosenValue = kind.WeaponSkill;
    const uint8_t setNo = CommandForm ? CommandForm->FArtSetNo : 1;
    // Set 2 needs level 80, set 3 level 100, and other sets level 60; without a CommandForm set 1
    // is assumed.
    const int32_t required = setNo == 2 ? 80 : setNo == 3 ? 100 : 60;
    // The skill number is also the index of the readied art, and 0 there means none is readied.
    if (!OwnRole || OwnRole->FReadiedArts[kind.WeaponSkill] == 0) return Notice("此类武功尚未装备");
    if (!WeaponFits(kind)) return Notice("自创武功必须搭配相对应的武器");
    const uint16_t level = OwnRole->FBasicSkills[kind.WeaponSkill].Level;
    if (level < required)
      return Notice(GB(kind.SkillName) + GB("等级必须") + std::to_string(required) + GB("级"));
    // Kept on CommandForm because this window is gone by the time HandOver needs the level.
    if (CommandForm) CommandForm->FArtSkillLevel = level;
  } else if (FStep == 3 && !FArtLevels.empty() && size_t(Row) < FArtLevels.size() &&
             FArtLevels[size_t(Row)] < ReferenceLevel) {
    return Notice("参考武学等级必须60级以上");
  }
  FChosenText = FPop->FRows[size_t(Row)];
  if (FStep >= 3) {
    // Rows, ids and levels are parallel lists filled together, so one row number serves all three.
    if (size_t(Row) < FArtIds.size()) FRefArt = uint16_t(FArtIds[size_t(Row)]);
    if (size_t(Row) < FArtLevels.size()) FRefLevel = uint16_t(FArtLevels[size_t(Row)]);
    if (FEditor && MenuHandler) MenuHandler->FocusControl(FEditor);
  }
}

void TDorv_MainWugon::ConfirmClick() {
  if (FChosenText.empty()) return;
  if (FStep == 1) {
    // Copied first, because Close gives up this window and its members with it.
    const int32_t kind = FChosenValue + 1;
    Close();
    OpenMainWugon(2, kind);
    return;
  }
  if (FStep == 2) {
    // Mode 1 only asks whether a fitting art of level 60 or more exists and leaves the lists
    // alone.
    if (!FindReferenceArts(1, FChosenValue)) {
      Notice("身上没有符合此种类的武功或等级不足60级");
      Close();
      return;
    }
    if (MenuHandler) {
      // The window is hidden, not closed: ChallengeWon later goes on from its FKind and
      // FWeaponSkill.
      MenuHandler->SetModal(false, this);
      MenuHandler->SetFormVisible(this, false);
    }
    FWeaponSkill = FChosenValue;
    if (OKCancelForm && CommandForm) {
      // The answer belongs to the command form, so the callback holds that form and the dialog is
      // tied to it, not to this hidden window.
      Twb_CommandForm* menu = CommandForm.get();
      OKCancelForm->ShowConfirm(FChosenValue,
                                GB("自创武功前，必须自我挑战成功，你现在是否愿意接受跟自己战斗？"),
                                [menu](bool OK, int32_t Tag) { menu->OnSelfChallengeAnswer(OK, Tag); },
                                TDialogOwner(*menu));
    }
    return;
  }
  if (FStep != 4) return;
  if (FParam == 1 && FEditor) {
    // The cleaned name is put back into the field, since AnswerReferenceConfirm reads it from
    // there; what was checked is what is sent.
    FEditor->SetText(CleanNameText(FEditor->FText));
    const std::string& name = FEditor->FText;
    if (name.empty()) return;
    if (IsBadArtName(name)) {
      Notice("请正确输入武功名称");
      if (MenuHandler) MenuHandler->FocusControl(FEditor);
      return;
    }
    if (KFManager && KFManager->IsKFNameUsed(name)) return;
  }
  if (FRefConfirmed || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(0, GB("确定选择参考「") + FChosenText + GB("」武功？"),
                            [this](bool OK, int32_t) { AnswerReferenceConfirm(OK); }, TDialogOwner(*this));
}

void TDorv_MainWugon::AnswerReferenceConfirm(bool OK) {
  if (OK) {
    if (FParam == 1) {
      const std::string name = FEditor ? FEditor->FText : std::string();
      // Four bytes of id, lowest first (1001 is E9 03 00 00), two bytes of art id, then the name.
      // The invited man sends the same to the inviter without a name.
      SendCreateArt(7, IntToLEBytes4(FPartnerId) + WordToLEBytes2(FRefArt) + name);
      FArtName = name;
    } else {
      SendCreateArt(7, IntToLEBytes4(FInviterId) + WordToLEBytes2(FRefArt));
    }
    // Locks the choice list and, on the inviter's side, opens the way to the light builder.
    FRefConfirmed = 1;
  }
  // Done after either answer, so the window takes the input again once the dialog is over.
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_MainWugon::ChallengeWon() {
  // A general art goes straight on to step 3. A joint art keeps this window, hidden, as the owner
  // of the partner dialogs.
  if (FKind == 1) {
    // Saved before Close, which ends this window.
    const int32_t skill = FWeaponSkill;
    Close();
    OpenMainWugon(3, skill);
    return;
  }
  if (MenuHandler) MenuHandler->SetFormVisible(this, false);
  if (CommandForm) CommandForm->FArtWeaponSkill = FWeaponSkill;
  AskForPartner();
}

// The start of a loop: the refusals in PickPartner and a right press during the pick come back
// here, until an invitation is sent or the prompt is declined.
void TDorv_MainWugon::AskForPartner() {
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(0, GB("请邀请合体技对象"), [this](bool OK, int32_t) { AnswerInvitePrompt(OK); },
                            TDialogOwner(*this));
}

void TDorv_MainWugon::AnswerInvitePrompt(bool OK) {
  if (!OK) {
    if (CommandForm) CommandForm->FArtWeaponSkill = 0;
    // Sent by hand, because this is still the step 2 window and Close sends the message only for
    // steps 3 and 4.
    SendCreateArt(10);
    Close();
    return;
  }
  if (!MouseCursor) return;
  MouseCursor->LoadDataCursor(PartnerCursor, "cursor\\cur24_02.ani");
  MouseCursor->SetShape(PartnerCursor);
  // The pick may end after this window is gone. The token expires with the window, and the
  // callback tests it before using this.
  std::weak_ptr<const void> life = LifeToken();
  MouseCursor->BeginTargetPick([this, life] {
    if (!life.expired()) PickPartner();
  });
}

void TDorv_MainWugon::PickPartner() {
  // Ends the pick before the checks, since each refusal below opens the prompt again and may start
  // a new one.
  if (MouseCursor) MouseCursor->CancelMode();
  // The cast gives null for an empty spot as well as for a map object that is not a man.
  const Twb_Man* man =
      MenuHandler ? dynamic_cast<const Twb_Man*>(MenuHandler->FHovered.MapObject()) : nullptr;
  if (!man) return AskForPartner();
  // The own man cannot be his own partner: asked again like every refusal.
  if (OwnRole && man->FId == OwnRole->FId) return AskForPartner();
  if (!wb_Mans || wb_Mans->IndexOf(man->FId) < 0) return AskForPartner();
  if (man->FGroup) {
    Notice("组队状态不能邀请");
    return AskForPartner();
  }
  // The man's weapon is turned into a weapon skill, so it can be compared with the one chosen in
  // step 2.
  const int32_t weaponSkill = WeaponSkillOfKind(Twb_CommandForm::GetWeaponKind(man->FEquip[2].ItemId));
  const int32_t wanted = CommandForm ? CommandForm->FArtWeaponSkill : 0;
  if (weaponSkill != wanted) {
    Notice("对方装备武器不符");
    return AskForPartner();
  }
  // Four bytes of id and one byte of weapon skill.
  SendCreateArt(5, IntToLEBytes4(man->FId) + char(uint8_t(wanted)));
  Notice("讯息已送出，等待对方回应");
  if (CommandForm) CommandForm->FArtInvitePending = 1;
  if (OwnRole) OwnRole->FAwaitingReply = 1;
}

void Skills::RegisterCursorTools(TCursorTools& Tools) {
  // A right press during the partner pick asks for the partner again.
  Tools.Register(PartnerCursor, {"joint art partner", nullptr, [] {
                   // The window is looked up when the press comes, as the tool is registered
                   // without one.
                   if (MainWugon) MainWugon->AskForPartner();
                 }});
}

void TDorv_MainWugon::ApplyPartnerChoice(const std::string& Data) {
  RecordReader reader(Data);
  FPartnerRefArt = reader.U16();
  FPartnerRefName = KFManager ? KFManager->GetKFName(FPartnerRefArt) : std::string();
  // Two bytes of art id come first and the rest is the name. Data with the id alone leaves the
  // present name in place.
  if (Data.size() > 2) FArtName = Data.substr(2);
}

void TDorv_MainWugon::ToLightBuilder() {
  if (FStep == 3) {
    const std::string typed = FEditor ? FEditor->FText : std::string();
    // The typed text is tested before it is cleaned, so the word check sees what the player
    // entered.
    if (StageCtrl && StageCtrl->HasDirtyWord(typed)) {
      if (MessageForm) MessageForm->ShowText(GB("请输入正确名称"));
      return;
    }
    if (FEditor) FEditor->SetText(CleanNameText(typed));
    const std::string name = FEditor ? FEditor->FText : std::string();
    // Without a chosen reference art the press has no effect.
    if (FChosenText.empty()) return;
    if (name.empty() || IsBadArtName(name)) {
      Notice("请正确输入武功名称");
      if (FEditor && MenuHandler) MenuHandler->FocusControl(FEditor);
      return;
    }
    if (KFManager && KFManager->IsKFNameUsed(name)) {
      Notice("武功名称已经有人命名");
      if (FEditor) {
        FEditor->Clear();
        if (MenuHandler) MenuHandler->FocusControl(FEditor);
      }
      return;
    }
    return HandOver(TDorv_BuildLight::GeneralMode, FWeaponSkill);
  }
  // In step 4 only the inviter can go on, and only after his own reference is confirmed.
  if (FStep != 4 || FParam != 1 || !FRefConfirmed) return;
  // The partner's art name is filled by ApplyPartnerChoice, so an empty one means his answer has
  // not come.
  if (FPartnerRefName.empty()) return Notice("对方尚未确认");
  HandOver(TDorv_BuildLight::JointMode, uint8_t(CommandForm ? CommandForm->FArtWeaponSkill : 0));
}

void TDorv_MainWugon::HandOver(uint8_t Mode, uint8_t WeaponSkill) {
  if (LightForm || BuildLight) return;  // one light choice at a time
  TDorv_BuildLight& builder = OpenLightBuilder();
  builder.FRefArt = FRefArt;
  builder.FRefLevel = FRefLevel;
  builder.FSkillLevel = CommandForm ? CommandForm->FArtSkillLevel : 0;
  builder.FArtName = FEditor ? FEditor->FText : std::string();
  builder.FWeaponSkill = WeaponSkill;
  builder.FMode = Mode;
  if (Mode == TDorv_BuildLight::JointMode) builder.FPartnerRefArt = FPartnerRefArt;
  // Runs after the fields above are set, so that the limits are worked out from this art and not
  // from the builder's defaults.
  builder.ComputeLimits();
  if (LightForm) LightForm->FillSoundList();
  if (SceneCtrl) SceneCtrl->FSceneMode = TSceneMode::LightBuilder;
  // Has to be set before Close, which would otherwise send message 10 and drop the creation.
  FHandedOver = 1;
  Close();
}

bool TDorv_MainWugon::FindReferenceArts(uint8_t Mode, int32_t WeaponSkill) {
  // Mode 2 builds the lists anew and goes through all arts; mode 1 stops at the first fitting one.
  if (Mode == 2) {
    if (FPop) FPop->FRows.clear();
    FArtIds.clear();
    FArtLevels.clear();
  }
  if (!OwnRole || !KFManager) return false;
  bool found = false;
  for (const TWugonSlot& art : OwnRole->FArts) {
    const int32_t id = art.Id;
    if (id == 0 || !IsReferenceCandidate(id)) continue;
    // Arts whose power at level 100 reaches 50 are too strong to build on.
    if (id >= 100 && KFManager->GetKFPower(id, 100) >= 50.0) continue;
    const int32_t index = KFManager->IndexOfKF(id);
    if (index < 0) continue;
    bool matches;
    if (id < 10000) {
      const TKFAttrRecord& r = KFAttrTable[size_t(index)];
      // The table counts categories from 1 and the skills from 0: weapon skill 2 looks for
      // category 3. One match among the three fields is enough.
      const int32_t category = WeaponSkill + 1;
      matches = r.Category1 == category || r.Category2 == category || r.Category3 == category;
    } else {
      matches = index == WeaponSkill;
    }
    if (!matches) continue;
    if (Mode == 1) {
      // Only mode 1 asks for the level. Mode 2 also lists weaker arts, which the list marks red.
      if (art.Level < ReferenceLevel) continue;
      return true;
    }
    if (FPop) FPop->FRows.push_back(KFManager->GetKFName(id));
    FArtIds.push_back(id);
    FArtLevels.push_back(art.Level);
    found = true;
  }
  return found;
}

bool TDorv_MainWugon::IsForbiddenChar(uint8_t Kind, uint8_t Lead, uint8_t Trail) {
  (void)Kind;
  return IsForbiddenPair(Lead, Trail);
}

bool TDorv_MainWugon::IsBadArtName(const std::string& Text) {
  const int32_t group = GetServerGroup(StageCtrl ? StageCtrl->FServerNo : 0);
  // Server groups 3 and 4 skip the word check; the character checks below apply to all.
  if (group != 3 && group != 4 && StageCtrl && StageCtrl->HasDirtyWord(Text)) return true;
  const size_t n = Text.size();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t a = uint8_t(Text[i]);
    if (a >= 128) {
      if (i + 1 >= n) return true;  // a lead byte without its pair
      // A byte from 128 up starts a pair, and the increment takes its second byte along, so that
      // byte is never judged as a character of its own.
      if (IsForbiddenChar(0, a, uint8_t(Text[++i]))) return true;
    } else if (a == 0 || a == ' ') {
      return true;
    }
  }
  // An empty text also gets here and passes, which is why the callers test for it themselves.
  return false;
}

void TDorv_MainWugon::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t x = FLeft, y = FTop;
  if (FStep <= 2) {
    DrawMenuPicture(FFieldPicture, x + 37, y + 80, true);
    DrawCreationText(0, x + 72, y + 40, Blue, 200, FTitle);
    DrawCreationText(0, x + 47, y + 89, Yellow, 200, FChosenText);
    return;
  }
  if (FStep == 3) {
    DrawMenuPicture(FFieldPicture, x + 48, y + 121, true);
    DrawMenuPicture(FFieldPicture, x + 48, y + 200, true);
    DrawCreationText(1, x + 72, y + 50, Blue, 200, FTitle);
    DrawCreationText(0, x + 96, y + 100, Blue, 200, FLabel1);
    DrawCreationText(0, x + 96, y + 180, Blue, 200, FLabel2);
    DrawCreationText(0, x + 58, y + 130, Yellow, 200, FChosenText);
    return;
  }
  // Both men see the inviter on the left and the partner on the right. The own half has blue
  // labels and the other half grey ones.
  const bool inviter = FParam == 1;
  if (inviter) {
    DrawMenuPicture(FFieldPicture, x + 38, y + 158, true);
    DrawMenuPicture(FFieldPicture, x + 38, y + 232, true);
  } else {
    DrawMenuPicture(FFieldPicture, x + 282, y + 158, true);
  }
  DrawMenuPicture(FExtraPicture1, x + (inviter ? 357 : 113), y + 275, true);
  DrawMenuPicture(FExtraPicture2, x + 336, y + 305, true);
  if (!inviter) DrawMenuPicture(FExtraPicture2, x + 92, y + 305, true);
  DrawCreationText(1, x + 150, y + 35, Blue, 300, FTitle);
  // Centres the name in 128 pixels at 8 per byte: 6 bytes give (128 - 48) / 2 = 40. More than 16
  // bytes give a negative offset, and the name starts further left.
  auto centred = [](const std::string& Name) { return (128 - 8 * int32_t(Name.size())) / 2; };
  DrawCreationText(0, x + 72 + centred(FInviterName), y + 102, Dark, 200, FInviterName);
  DrawCreationText(0, x + 316 + centred(FPartnerName), y + 102, Dark, 200, FPartnerName);
  const TColor565 left = inviter ? Blue : Grey, right = inviter ? Grey : Blue;
  DrawCreationText(0, x + 88, y + 138, left, 200, FLabel1);
  DrawCreationText(0, x + 88, y + 212, left, 200, FLabel2);
  DrawCreationText(0, x + 333, y + 138, right, 200, FLabel1);
  DrawCreationText(0, x + 333, y + 212, right, 200, FLabel2);
  // Each man's own choice appears in his half, and what the other has confirmed in the opposite
  // one.
  DrawCreationText(0, x + 48, y + 167, Yellow, 200, inviter ? FChosenText : FPartnerRefName);
  DrawCreationText(0, x + 293, y + 167, Yellow, 200, inviter ? FPartnerRefName : FChosenText);
  DrawCreationText(0, x + 295, y + 241, Yellow, 200, FArtName);
  // The inviter has the edit field at this place, so the name is drawn here for the invited man
  // only.
  if (!inviter) DrawCreationText(0, x + 48, y + 241, Yellow, 200, FArtName);
}

void TDorv_MainWugon::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
