/*
 * Shows a modal window with a master's names, introduction and sect traits, and works out which of
 * his arts the own role can learn now. EnsureTeachingView makes and registers the form; Open then
 * fills it from the player record, the master's teaching list and the own role, and the paint
 * methods draw the result. A pending offer has to be flagged in CommandForm before the form is
 * made, because the constructor decides there whether it gets answer buttons. Accept and Refuse
 * send their answer and end in Close, which clears the shared flags and gives up the object, so
 * the view must not be used afterwards.
 */
#include "social/family/teaching_view.h"

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "social/family/teaching_window.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_player.h"

std::unique_ptr<Tpelk_WuGonTrainInfo> TeachingView;

namespace {

constexpr int32_t kViewRowTop = 201, kViewRowStep = 21, kViewRowsShown = 6;
// Label i belongs to StageCtrl's FSectTraits[i]; Paint pairs them by index, so both orders must
// stay the same.
const char* const kTraitLabels[10] = {"毒", "医", "刀", "剑", "拳掌", "鞭", "棍", "刺术", "暗器", "枪"};

// The payload is the master's id in four little-endian bytes, then the answer: 1 accepts, 2
// refuses. Accepting id 7 gives 07 00 00 00 01.
void SendOfferAnswer(uint8_t Answer) {
  if (MsgSender && StageCtrl)
    MsgSender->SendArtTrainingInfo(IntToLEBytes4(StageCtrl->FMasterPartnerId) + std::string(1, char(Answer)));
}

}  // namespace

// Each test narrows what is left: after the first two only strengths from 21 to below 31 remain,
// and the third splits those above 25. The experience bounds are strict, so strength 25 with
// exactly 2,000,000 fails.
bool BattleExpAllows(double Strength, uint32_t BattleExp) {
  if (Strength < 21) return true;
  if (Strength >= 31) return BattleExp > 8000000;
  if (Strength > 25) return BattleExp > 4000000;
  return BattleExp > 2000000;
}

Tpelk_WuGonTrainInfo::Tpelk_WuGonTrainInfo() {
  SetLeft(25);
  SetTop(52);
  SetWidth(750);
  SetHeight(408);
  FPicture = MenuPictureNumber("teach01");
  for (TDorv_ScrollBar** bar : {&FLeftBar, &FRightBar}) {
    *bar = new TDorv_ScrollBar(this);
    (*bar)->SetBounds(bar == &FLeftBar ? 329 : 658, 169, 27, 148);
    (*bar)->SetTrackPicture("scr003");
    (*bar)->SetUpButtonPicture("scr001");
    (*bar)->SetDownButtonPicture("scr002");
    (*bar)->FPageRows = kViewRowsShown;
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(685, 43, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  // Fixed here for the life of the form, so Close can still tell an offer from a mere look after
  // the pending flag is cleared.
  FForOffer = CommandForm && CommandForm->FMasterOfferPending ? 1 : 0;
  if (!FForOffer) return;
  FAcceptButton = new Twb_Button(this);
  FAcceptButton->FPicture = MenuPictureNumber("yes001");
  FAcceptButton->SetBounds(348, 80, 48, 20);
  FAcceptButton->OnMouseDown = [this] { Accept(); };
  FRefuseButton = new Twb_Button(this);
  FRefuseButton->FPicture = MenuPictureNumber("yes002");
  FRefuseButton->SetBounds(348, 120, 48, 20);
  FRefuseButton->OnMouseDown = [this] { Refuse(); };
}

Tpelk_WuGonTrainInfo& EnsureTeachingView() {
  if (!TeachingView) {
    TeachingView = std::make_unique<Tpelk_WuGonTrainInfo>();
    // The handler gets a bare pointer while TeachingView keeps ownership; Close passes that
    // ownership on through DisposeForm.
    if (MenuHandler) MenuHandler->AddForm(TeachingView.get());
  }
  return *TeachingView;
}

void Tpelk_WuGonTrainInfo::Open(const std::string& Intro) {
  const int32_t target = CommandForm ? CommandForm->FTargetPlayerId : 0;
  if (const Twb_Player* master = PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(target)) : nullptr) {
    // The cut counts bytes, so 16 holds eight two-byte GB characters.
    FMasterName = master->GetName().substr(0, 16);
    FSectName = master->GetSectName();
  }
  FIntro = Intro.substr(0, 100);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  if (!KFManager || !OwnRole) return;
  const TTeachBlock& block = *KFManager;
  for (const TTeachEntry& row : block.FMasterTeachList) {
    const uint16_t code = row.Work.Code;
    // The first zero code ends the list; rows behind it are not read.
    if (code == 0) break;
    // An unlisted self-created art counts as strength 0.
    const double strength = code <= 10000 ? KFManager->GetKFPower(code, 100)
                                          : std::max(0, block.SelfArtStrength(code));
    const bool passes = BattleExpAllows(strength, OwnRole->FBattleExpLow);
    Rpelk_LearnableTransWugon entry;
    const int32_t learned = OwnRole->FindArt(code);
    int32_t basic = -1;
    // Basic arts are recognised by the row's name, not by its code; the first of the 15 names that
    // matches wins.
    for (int32_t b = 0; b < 15 && basic < 0; ++b)
      if (row.Work.Name.Text() == BasicArtName(b)) basic = b;
    if (learned >= 0 && learned < OwnRole->FArtCount) {
      // Too little experience hides an art even when the role has already learned it. With
      // 3,000,000 a learned art of strength 33 is left out, since it needs more than 8,000,000.
      if (!passes) continue;
      entry = {KFManager->GetKFName(code), OwnRole->FArts[learned].Level};
    } else if (basic >= 0) {
      // Basic arts skip the experience test and show the viewer's own level, not the level taught.
      entry = {BasicArtName(basic), OwnRole->FBasicSkills[basic].Level};
    } else {
      if (!passes) continue;
      entry = {KFManager->GetKFName(code), 0};
    }
    if (FLearnable.size() < LearnableRows) FLearnable.push_back(entry);
  }
  FRightBar->SetItemCount(int32_t(FLearnable.size()));
}

void Tpelk_WuGonTrainInfo::Accept() {
  // Set before Close runs, so that Close does not send a refusal after the answer.
  FAnswered = 1;
  SendOfferAnswer(1);
  Close();
}

void Tpelk_WuGonTrainInfo::Refuse() {
  FAnswered = 1;
  SendOfferAnswer(2);
  Close();
}

void Tpelk_WuGonTrainInfo::Close() {
  // Only a view made for a pending offer answers it.
  const bool refuse = FAnswered == 0 && FForOffer;
  // A later own teaching list is the own one again.
  if (CommandForm) {
    // The refusal was decided above from FForOffer, so clearing the flags first does not lose it.
    CommandForm->FMasterOfferPending = 0;
    CommandForm->FViewTeachingPending = 0;
  }
  // Marks the traits as not loaded, so the next view shows the placeholder rather than this
  // master's values.
  if (StageCtrl) StageCtrl->FSectTraitsLoaded = 0;
  if (refuse) SendOfferAnswer(2);
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    // The release empties TeachingView first, so a later EnsureTeachingView makes a new form
    // instead of finding this one.
    MenuHandler->DisposeForm(TeachingView.release());
  } else {
    TeachingView.reset();
  }
}

void Tpelk_WuGonTrainInfo::Paint() {
  const TPoint o = GetClientOrigin();
  auto text = [&](int32_t X, int32_t Y, const std::string& S) {
    DrawControlText(0, o.X + X, o.Y + Y, 0, 0xFFFF, 0, 800, 16, S, true);
  };
  DrawMenuPicture(FPicture, o.X, o.Y, true);
  DrawMenuPicture(MenuPictureNumber("teach04"), o.X + 55, o.Y + 65, true);
  DrawMenuPicture(MenuPictureNumber("teach04"), o.X + 403, o.Y + 65, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), o.X + 55, o.Y + 160, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), o.X + 383, o.Y + 160, true);
  if (CommandForm && CommandForm->FMasterOfferPending) {
    text(69, 48, (StageCtrl ? StageCtrl->FOfferingMasterName : std::string()) + GB("要收你为徒 请点选愿意或不愿意"));
  } else {
    text(69, 48, FMasterName);
    text(165, 48, FSectName.empty() ? GB("尚无门派") : FSectName);
  }
  text(66, 75, GB("门派特色:"));
  if (!StageCtrl || StageCtrl->FSectTraitsLoaded == 0) {
    text(140, 75, GB("尚无门派特色"));
  } else {
    // Two columns of five, 16 points apart: trait 7 lands at x 233 and y 73 + 16 * 2 = 105.
    for (int32_t i = 0; i < 10; ++i)
      text(i < 5 ? 140 : 233, 73 + 16 * (i % 5), GB(kTraitLabels[i]) + std::to_string(StageCtrl->FSectTraits[i]));
  }
  DrawControlText(0, o.X + 418, o.Y + 75, 0, 0xFFFF, 0, 240, 16, FIntro, true);
  text(64, 170, GB("师父所传授的武功"));
  text(260, 170, GB("传授等级"));
  text(393, 170, GB("目前能学到的武功"));
  text(586, 170, GB("目前等级"));
}

// Reads the teaching list afresh on each call, while LearnableRowText uses the rows Open worked
// out. A row out of range gives a blank name with level 0.
std::string Tpelk_WuGonTrainInfo::TaughtRowText(int32_t Row) const {
  if (!KFManager || Row < 0 || Row >= TTeachBlock::Rows) return TeachingRowText("", 0);
  const TTeachHalf& row = KFManager->FMasterTeachList[Row].Work;
  return TeachingRowText(row.Name.Text(), row.Level);
}

std::string Tpelk_WuGonTrainInfo::LearnableRowText(int32_t Row) const {
  if (Row < 0 || size_t(Row) >= FLearnable.size()) return TeachingRowText("", 0);
  return TeachingRowText(FLearnable[size_t(Row)].Name, FLearnable[size_t(Row)].Level);
}

void Tpelk_WuGonTrainInfo::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // The base pass runs first, so the row texts are drawn over the form's own pictures.
  TSolidForm::PaintAndHitTest(Handler);
  if (!FVisible) return;
  const TPoint o = GetClientOrigin();
  for (int32_t v = 0; v < kViewRowsShown; ++v) {
    const int32_t y = o.Y + kViewRowTop + kViewRowStep * v;
    const int32_t l = FLeftBar->FTopIndex + v;
    if (KFManager && l < FLeftBar->FItemCount && l < TTeachBlock::Rows)
      DrawControlText(0, o.X + 64, y, 0, 0xFFFF, 0, 800, 16, TaughtRowText(l), true);
    const int32_t r = FRightBar->FTopIndex + v;
    if (r >= 0 && size_t(r) < FLearnable.size())
      DrawControlText(0, o.X + 393, y, 0, 0xFFFF, 0, 800, 16, LearnableRowText(r), true);
  }
}
