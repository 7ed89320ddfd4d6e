/*
 * Shows the own role's five special skills and lets the player ask for one more point in one of
 * them. Opening is refused at the point limit; otherwise the window is made if absent, registered
 * and made modal. Each paint reads the values afresh from OwnRole, so a changed value shows
 * without any call to the window. A plus button checks the role and hands the question to the
 * confirmation panel; no points are written here. While that panel exists, the window leaves focus
 * and modal state alone.
 */
#include "skills/windows/ZovExchangePoint.h"

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_randompath.h"
#include "role/wb_role.h"
#include "shell/wb_newrole.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

std::unique_ptr<Tzov_ExchangePoint> ZovExchangePoint;

namespace {

constexpr int32_t kLeft = 150, kTop = 30;
const char* const kSkillNames[Tzov_ExchangePoint::SkillCount] = {"抗流血", "抗混乱", "抗麻痹",
                                                                  "抗内伤", "抗一般毒"};

// Gives 0 without an own role, which lets Condition fall through to 2.
int32_t StateSum(std::initializer_list<int> States) {
  int32_t sum = 0;
  if (OwnRole)
    for (const int s : States) sum += OwnRole->FStates[s];
  return sum;
}

// Texts at screen positions: line height 30, wrap width 250.
void DrawPointText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, int32_t Style = 0) {
  DrawControlText(0, X, Y, Style, Colour, 0, 250, 30, Text, true);
}

}  // namespace

Tzov_ExchangePoint::Tzov_ExchangePoint() {
  SetBounds(kLeft, kTop, 523, 458);
  FPicture = MenuPictureNumber("inf007");
  const char* const bodies[4] = {"inf001", "inf002", "inf003", "inf008"};
  const char* const markers[4] = {"inf004", "inf005", "inf006", "inf009"};
  for (int i = 0; i < 4; ++i) {
    BodyPictures[i] = MenuPictureNumber(bodies[i]);
    MarkerPictures[i] = MenuPictureNumber(markers[i]);
  }
  PathMover = std::make_unique<Twb_RandomPath>();
  PathMover->FSpeed = 0.004f;
  PathMover->Reset();
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(432, 70, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  NameLabel = new Twb_FixedLabel(this);
  NameLabel->SetBounds(71, 202, 128, 15);
  NameLabel->SetAlignment(1);
  NameLabel->FFontColor = 0xFFFF;
  NameLabel->FBackColor = 0;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  NameLabel->SetCaption(own ? own->GetName() : std::string());
  // Rows count from 1, so AddButtons[0] stays null. Buttons are placed relative to the window and
  // the texts on the screen: row 1's button lands at y 30 + 167 = 197, beside its texts at 195.
  // Moving the window means moving the texts too.
  for (int row = 1; row <= SkillCount; ++row) {
    auto* plus = new Twb_AddButton(this);
    plus->FPicture = MenuPictureNumber("lottery2");
    plus->SetBounds(385, 147 + 20 * row, 11, 11);
    plus->FTag = row;
    plus->OnClick = [this](int32_t Row) { AddClick(Row); };
    AddButtons[row] = plus;
  }
}

// Defined here because the header only declares PathMover's class, which must be complete where it
// is deleted.
Tzov_ExchangePoint::~Tzov_ExchangePoint() = default;

std::string Tzov_ExchangePoint::SkillName(int32_t Row) {
  return Row >= 1 && Row <= SkillCount ? GB(kSkillNames[Row - 1]) : std::string();
}

int32_t Tzov_ExchangePoint::PointLimit() { return OwnRole && OwnRole->FTransmigrated ? 250 : 210; }

int32_t Tzov_ExchangePoint::UsedPoints() { return OwnRole ? OwnRole->SumResistPoints() : 0; }

TPortraitRef Tzov_ExchangePoint::PortraitOf(uint8_t Figure, uint8_t RoleFigure) {
  // Figure codes 127 apart share a portrait: 13 and 140 both give index 11 of group 4. Other codes
  // fall back to the role's figure in group 1, where 130 gives 3.
  if (Figure == 11 || Figure == 138) return {4, 2};
  if (Figure == 12 || Figure == 139) return {4, 4};
  if (Figure >= 13 && Figure <= 18) return {4, Figure - 2};
  if (Figure >= 140 && Figure <= 145) return {4, Figure - 129};
  return {1, RoleFigure >= 128 ? RoleFigure - 127 : RoleFigure};
}

int32_t Tzov_ExchangePoint::Condition() {
  // The order decides when several apply: state 5 together with state 3 gives 0, and castration
  // shows only when neither group is set.
  if (StateSum({5, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}) != 0) return 0;
  if (StateSum({2, 3, 4, 6, 7, 8}) != 0) return 1;
  if (OwnRole && OwnRole->FCastrated == 1) return 3;
  return 2;
}

void OpenExchangePoint() {
  // With a limit of 210, 209 used points still open the window and 210 are refused.
  if (Tzov_ExchangePoint::UsedPoints() > Tzov_ExchangePoint::PointLimit() - 1) {
    Notice(GB("无剩余绝技点数"));
    return;
  }
  if (!ZovExchangePoint) {
    ZovExchangePoint = std::make_unique<Tzov_ExchangePoint>();
    if (MenuHandler) MenuHandler->AddForm(ZovExchangePoint.get());
  }
  // Shown with the focus and the modal state, which every paint keeps.
  ZovExchangePoint->KeepModal();
}

void Tzov_ExchangePoint::AddClick(int32_t Row) {
  if (!OwnRole || Row < 1 || Row > SkillCount) return;
  if (OwnRole->FLearnPoints < LearnPointsNeeded) {
    Notice(GB("学点不足"));
    return;
  }
  if (OwnRole->FResistPoints[Row - 1] >= SkillMaximum) {
    Notice(GB("此绝技点数已达上限！"));
    return;
  }
  // A press while the question is up must not replace the row it asks about.
  if (ZovOkCancelForm) return;
  MakeOkCancelForm().ShowChoice(Tzov_OkCancelForm::SkillPointChoice, 1, Row);
}

void Tzov_ExchangePoint::KeepModal() {
  // Runs on each paint of the visible window, so the early return is what keeps it from pulling
  // the focus off the confirmation panel. Once the panel is gone, the next paint takes the focus
  // back.
  if (ZovOkCancelForm || !MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tzov_ExchangePoint::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The portrait: the role pictures of the character's sex.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Genders 1 and 2 become picture tables 0 and 1; another value draws no portrait.
  if (OwnRole && own && CachePicDB && (OwnRole->FGender == 1 || OwnRole->FGender == 2)) {
    const TPortraitRef ref = PortraitOf(own->GetFigure(), OwnRole->FFigure);
    try {
      DrawMenuPicture(CachePicDB->GetRolePicture(OwnRole->FGender - 1, ref.Group, ref.Index),
                      FLeft + 103, FTop + 130, true);
    } catch (const ERangeError&) {
      // A figure without a portrait in the table shows none.
    }
  }
  // The body figure by condition, its marker wandering over it: the frame
  // of the marker's two-frame strip follows the mover's flip.
  const int32_t condition = Condition();
  DrawMenuPicture(BodyPictures[condition], FLeft + 86, FTop + 239, true);
  PathMover->Advance();
  TPoint at;
  PathMover->GetPosition(at);
  const TRect frame = PathMover->FFrame == 0 ? TRect{0, 0, 12, 12} : TRect{12, 0, 24, 12};
  // The marker starts 6 pixels left of and above the body picture at (86, 239). That is half its
  // 12-pixel frame, so its centre sits on the mover's position.
  DrawMenuPictureRect(MarkerPictures[condition], FLeft + 80 + at.X, FTop + 233 + at.Y, frame, true);
  // The texts stand at screen positions (the window does not move).
  DrawPointText(370, 170, 0xFFE0, GB("绝技"), 1);
  for (int row = 1; row <= SkillCount; ++row) {
    DrawPointText(380, 175 + 20 * row, 0xFFE0, SkillName(row));
    const int32_t points = OwnRole ? OwnRole->FResistPoints[row - 1] : 0;
    DrawPointText(510, 175 + 20 * row, 0xFFFF, std::to_string(points));
  }
  DrawPointText(380, 335, 0xFFE0, "-------------------");
  DrawPointText(380, 350, 0xFFE0, GB("剩余点数"));
  // The remaining points are the role's own field, not the limit less the used points.
  DrawPointText(510, 350, 0xFFFF, std::to_string(OwnRole ? OwnRole->FFreeResistPoints : 0));
  // Both texts are literals, so a new value in PointLimit must be entered here as well.
  DrawPointText(530, 350, 0xFFE0, PointLimit() == 250 ? "/250" : "/210");
}

void Tzov_ExchangePoint::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // A hidden window returns before KeepModal and so claims neither focus nor modal state.
  if (!FVisible) return;
  Paint();
  KeepModal();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void Tzov_ExchangePoint::Close() {
  DisposeFormSlot(ZovExchangePoint, this);
}
