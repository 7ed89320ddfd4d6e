/*
 * Shows the organisation's ranked members in a fixed pyramid of labels and reports through a
 * callback which button ended the window. The constructor builds the controls and may ask the
 * server for feeding amounts; Open decodes the entries and places the captions. The caller sets
 * the three figures before Open, which is where they become text. Each Paint refills the rank
 * labels from FEntries, and all three buttons leave through Finish.
 */
#include "social/org/org_rank_list_form.h"

#include <algorithm>

#include "chat/wb_noteform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "shell/wb_stage.h"
#include "shell/wb_stage_type.h"
#include "social/org/wb_orgrankform.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

std::unique_ptr<Twb_ViewOrgRankForm> ViewOrgRankForm;

namespace {

// The rank labels' places: rank 1 in label 1, rank 2 in 2-3, rank 3 in 4-7
// and rank 4 in 8-15.
struct TLabelPlace {
  int32_t X, Y;
};
constexpr TLabelPlace RankLabelPlaces[Twb_ViewOrgRankForm::MostEntries] = {
    {266, 128}, {194, 198}, {346, 198}, {194, 268}, {346, 268}, {194, 294}, {346, 294}, {42, 366},
    {194, 366}, {346, 366}, {498, 366}, {42, 392}, {194, 392}, {346, 392}, {498, 392}};
// Indexed by the rank itself, so slot 0 is a filler with size 0. Rank 3 starts at index 3 and has
// 4 places, indexes 3 to 6 of the label array.
constexpr size_t GroupFirst[5] = {0, 0, 1, 3, 7};
constexpr size_t GroupSize[5] = {0, 1, 2, 4, 8};
constexpr int32_t RankLabelWidth = 140, InfoLeft = 266, InfoWidth = 144, FiguresRight = 615;

// 0 stands for no organisation, and also for no own role yet.
uint16_t RankListOrgId() { return OwnRole ? OwnRole->GetOrgId() : 0; }

std::string RankListOrgName() {
  const Twb_Organization* org = OrgManager ? OrgManager->GetOrg(OrgManager->IndexOf(int16_t(RankListOrgId()))) : nullptr;
  return org ? org->FName : std::string();
}

// A short string at At: its length byte and its bytes; false when the body
// ends before them.
bool ReadEntryString(const std::string& Data, size_t& At, std::string& Out) {
  if (At >= Data.size()) return false;
  const size_t length = uint8_t(Data[At]);
  if (At + 1 + length > Data.size()) return false;
  Out = Data.substr(At + 1, length);
  At += 1 + length;
  return true;
}

}  // namespace

int32_t CentredInBox(int32_t Left, int32_t Width, size_t Bytes) {
  // The byte count is capped at 1000 before the multiplication, so a huge length cannot overflow.
  // For 6 bytes in the name box, 48 pixels leave 96 and the text starts at 266 + 48 = 314.
  const int32_t text = 8 * int32_t(std::min<size_t>(Bytes, 1000));
  return text >= Width ? Left : Left + (Width - text) / 2;
}

Twb_ViewOrgRankForm::Twb_ViewOrgRankForm() {
  SetBounds(65, 37, 692, 500);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = OrgPicture("org004");
  FViewRuleButton = new Twb_ModalButton(this);
  FViewRuleButton->FPicture = OrgPicture("org005");
  FViewRuleButton->SetBounds(183, 426, 148, 28);
  FViewRuleButton->OnMouseDown = [this] { OnViewRule(); };
  FChangeRankButton = new Twb_ModalButton(this);
  FChangeRankButton->FPicture = OrgPicture("org006");
  FChangeRankButton->SetBounds(353, 426, 148, 28);
  FChangeRankButton->OnMouseDown = [this] { OnChangeRank(); };
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(640, 28, 16, 16);
  close->OnMouseDown = [this] { OnClose(); };
  FNameLabel = new Twb_FixedLabel(this);
  FNameLabel->SetBounds(InfoLeft, 40, InfoWidth, 16);
  FNameLabel->SetFontColor(0xFFFF);
  FNameLabel->SetBackColor(0);
  for (int i = 0; i < 3; ++i) {
    FFigureLabels[i] = new Twb_FixedLabel(this);
    FFigureLabels[i]->SetBounds(InfoLeft, 63 + 17 * i, InfoWidth, 16);
    FFigureLabels[i]->SetFontColor(0xFFFF);
    FFigureLabels[i]->SetBackColor(0);
  }
  for (size_t i = 0; i < MostEntries; ++i) {
    FRankLabels[i] = new TDorv_Label(this);
    FRankLabels[i]->SetBounds(RankLabelPlaces[i].X, RankLabelPlaces[i].Y, RankLabelWidth, 16);
    FRankLabels[i]->SetFontColor(0xFFFF);
    FRankLabels[i]->SetBackColor(0);
    FRankLabels[i]->SetShowHint(true);
  }
  // The holy beasts' feeding: the sea headquarters' amount is asked while
  // none is known, a land headquarters' each time the list opens.
  const uint16_t own = RankListOrgId();
  // The last entry of FHqOrgIds is the sea headquarters; the loop below covers the land ones
  // before it.
  if (StageCtrl && StageCtrl->FSeaBeastValue == -1 && OrgManager &&
      OrgManager->FHqOrgIds[Twb_OrgManager::kHeadquarters - 1] == own && MsgSender)
    MsgSender->SendSeaZoneCommand(4, std::string());
  // Entries of 0 are skipped because the own id is 0 too when there is no organisation, and the
  // two would match. The first match ends the search, so at most one request goes out.
  for (int k = 0; k < Twb_OrgManager::kHeadquarters - 1 && OrgManager; ++k)
    if (OrgManager->FHqOrgIds[k] != 0 && OrgManager->FHqOrgIds[k] == own) {
      if (MsgSender) MsgSender->SendRaw("\x9B\x21");  // the holy beast's feeding amount
      FShowFeeding = 1;
      break;
    }
}

void Twb_ViewOrgRankForm::Open(const std::string& Data, TAnswer Callback) {
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // Entries of an earlier call are dropped, so Open replaces the list.
  FEntries.clear();
  for (size_t at = 0; at < Data.size() && FEntries.size() < MostEntries;) {
    TEntry entry;
    if (!ReadEntryString(Data, at, entry.Name) || at >= Data.size()) break;
    entry.Rank = uint8_t(Data[at++]);
    if (!ReadEntryString(Data, at, entry.Title)) break;
    const int32_t width = 8 * int32_t(entry.Name.size());
    // The label itself stays put and leading blanks do the centring, in whole characters of 8
    // pixels: a name of 6 bytes leaves 140 - 48 = 92, half is 46, so 5 blanks. Even an empty name
    // gets 8, so its caption still marks the label as taken in FillRankLabels.
    if (width < RankLabelWidth) entry.Name.insert(0, size_t((RankLabelWidth - width) / 2 / 8), ' ');
    FEntries.push_back(std::move(entry));
  }
  const std::string name = RankListOrgName();
  FNameLabel->SetCaption(name);
  FNameLabel->SetLeft(CentredInBox(InfoLeft, InfoWidth, name.size()));
  const int64_t figures[3] = {FFigure1, FFigure2, FFigure3};
  for (int i = 0; i < 3; ++i) {
    const std::string text = std::to_string(figures[i]);
    FFigureLabels[i]->SetCaption(text);
    // Right-aligned: 1500 has 4 digits and starts at 615 - 32 = 583.
    FFigureLabels[i]->SetLeft(FiguresRight - 8 * int32_t(text.size()));
  }
  FCallback = std::move(Callback);
}

void Twb_ViewOrgRankForm::FillRankLabels() {
  // Clearing comes first because an empty caption is what marks a label as free; without it a
  // second paint would find the places still taken.
  for (TDorv_Label* label : FRankLabels) {
    label->SetCaption(std::string());
    label->SetHint(std::string());
  }
  for (const TEntry& entry : FEntries) {
    if (entry.Rank < 1 || entry.Rank > 4) continue;
    // Entries fill their group in the order received. Of three members of rank 2, the first two
    // take indexes 1 and 2 and the third finds no place.
    for (size_t i = GroupFirst[entry.Rank]; i < GroupFirst[entry.Rank] + GroupSize[entry.Rank]; ++i)
      if (FRankLabels[i]->FCaption.empty()) {
        FRankLabels[i]->SetCaption(entry.Name);
        FRankLabels[i]->SetHint(entry.Title);
        break;
      }
  }
}

void Twb_ViewOrgRankForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  FNameLabel->SetCaption(RankListOrgName());
  if (FShowFeeding) {
    DrawControlText(0, 546, FTop + 124, 0, 0x07E0, 0xF800, 160, 20, GB("圣兽每单位喂养金额"), false);
    // Read at each paint, so an amount that reaches StageCtrl while the window is open appears
    // without reopening it.
    const std::string amount = std::to_string(StageCtrl ? StageCtrl->FFeedAmount : 0);
    const int32_t x = 688 - 8 * int32_t(amount.size());
    DrawControlText(0, x, FTop + 144, 0, 0xFFFF, 0, 160, 20, amount + GB("两"), true);
  }
  FillRankLabels();
}

void Twb_ViewOrgRankForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Paint sets the rank captions and hints, so it has to run before the children are painted.
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Twb_ViewOrgRankForm::Finish(bool OK, const std::string& Text, bool Available) {
  if (MenuHandler) MenuHandler->SetModal(false, this);
  // Runs while the form still exists, unlike the disposal below. The callback must not destroy the
  // form, since FCallback is a member and is still executing.
  if (FCallback) FCallback(OK, Text);
  if (ViewOrgRankForm.get() == this) {
    if (MenuHandler)
      MenuHandler->DisposeForm(ViewOrgRankForm.release());
    else
      ViewOrgRankForm.reset();
  }
  // The form may be gone by now, so this line uses only the parameter and a global.
  if (Available && MsgSender) MsgSender->SendOptionSwitch(5, 1);
}

void Twb_ViewOrgRankForm::OnViewRule() { Finish(true, "ViewRule", false); }

void Twb_ViewOrgRankForm::OnChangeRank() {
  // Without an OrgManager the player counts as not being the leader. Both outcomes close the
  // window; only the answer and the notice differ.
  if (OrgManager && OrgManager->GetMyRank() == 1) return Finish(true, "ChangeRank", true);
  if (NoteForm) NoteForm->AddNotice(GB("第一位阶才能修改"), 0);
  Finish(false, std::string(), true);
}

// Closing counts as a refusal with an empty text, the same answer a member below rank 1 gets from
// OnChangeRank.
void Twb_ViewOrgRankForm::OnClose() { Finish(false, std::string(), true); }
