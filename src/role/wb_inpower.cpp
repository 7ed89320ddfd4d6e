/*
 * Shows the ten steps and passes the chosen one to the server and the role. Opening copies the
 * role's ratio into FRatio, a press on a cell changes only FRatio, and Apply compares it with the
 * role before sending, telling and storing it. Painting and hit testing both take their cells from
 * StepCell, so they cannot drift apart. Steps count from 1 to 10, and the ratio is ten times the
 * step.
 */
#include "role/wb_inpower.h"

#include <string>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "ui/wb_menu_controls.h"

std::unique_ptr<Twb_InpowerForm> InpowerForm;

namespace {

constexpr int32_t kBorder = 8;
constexpr int32_t kCellWidth = 96, kCellHeight = 16;

const char* const kNeiliRatioNames[10] = {"一成功力", "二成功力", "三成功力", "四成功力",
                                          "五成功力", "六成功力", "七成功力", "八成功力",
                                          "九成功力", "十成功力"};

// Accepts 10, 20 up to 100. It also keeps the name index in Apply within 0-9.
bool IsStep(int32_t Ratio) { return Ratio >= 10 && Ratio <= 100 && Ratio % 10 == 0; }

// The cell of step Step (1-10), relative to the window's top left corner.
TRect StepCell(int32_t Step) {
  // Odd steps stand on the left, even ones on the right. Step 10 gets left 130 and top 45 + 20 * 4
  // = 125; rows are 20 apart but 16 high, which leaves a gap of 4 pixels.
  const int32_t left = Step % 2 == 1 ? 20 : 130;
  const int32_t top = 45 + 20 * ((Step - 1) / 2);
  return TRect{left, top, left + kCellWidth, top + kCellHeight};
}

}  // namespace

Twb_InpowerForm::Twb_InpowerForm() {
  SetLeft(290);
  SetTop(220);
  SetWidth(238);
  SetHeight(200);
  SetBorderWidth(kBorder);
  LoadFrameStyle3();
  FPicture = MenuPictureNumber("add003");
  // Children stand relative to the client area, inside the border.
  FOKButton = new Twb_ModalButton(this);
  FOKButton->SetBounds(50 - kBorder, 155 - kBorder, 48, 20);
  FOKButton->FPicture = MenuPictureNumber("yes001");
  FOKButton->OnMouseDown = [this] { Apply(); };
  FCancelButton = new Twb_ModalButton(this);
  FCancelButton->SetBounds(135 - kBorder, 155 - kBorder, 48, 20);
  FCancelButton->FPicture = MenuPictureNumber("yes002");
}

void OpenInpowerWindow() {
  if (OwnRoleIdReserved()) return;
  if (!InpowerForm) {
    InpowerForm = std::make_unique<Twb_InpowerForm>();
    if (MenuHandler) MenuHandler->AddForm(InpowerForm.get());
  }
  // Loading at each opening discards a choice that was made earlier but not confirmed.
  InpowerForm->LoadRatio();
  if (MenuHandler) MenuHandler->ShowForm(InpowerForm.get());
}

void Twb_InpowerForm::LoadRatio() {
  const int32_t ratio = OwnRole ? OwnRole->FNeiliRatio : 0;
  FRatio = IsStep(ratio) ? uint8_t(ratio) : 0;
}

void Twb_InpowerForm::Apply() {
  // Without a chosen step there is nothing to set: sending 0 would ask the
  // server for no inner power and name a step that does not exist.
  if (!OwnRole || !IsStep(FRatio) || FRatio == OwnRole->FNeiliRatio) return;
  if (MsgSender) MsgSender->SendInnerForceLevel(FRatio);
  // A ratio of 30 gives index 2, the third name.
  Notice(GB("设定内力为") + GB(kNeiliRatioNames[FRatio / 10 - 1]), 0);
  OwnRole->FNeiliRatio = FRatio;
}

int32_t Twb_InpowerForm::StepAt(int32_t X, int32_t Y) const {
  for (int32_t step = 1; step <= 10; ++step) {
    const TRect cell = StepCell(step);
    // The point is in screen coordinates, the cells are relative to the window. Right and bottom
    // edges are exclusive.
    const int32_t x = X - FLeft, y = Y - FTop;
    if (x >= cell.Left && x < cell.Right && y >= cell.Top && y < cell.Bottom) return step;
  }
  return 0;
}

void Twb_InpowerForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t step = StepAt(X, Y);
  // A press outside the cells keeps the earlier choice.
  if (step > 0) FRatio = uint8_t(step * 10);
}

void Twb_InpowerForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 20, FTop + 25, 0, kNearBlack, 0, 96, 18, GB("设定内力成数"), true);
  const int32_t hovered = MenuHandler ? StepAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : 0;
  for (int32_t step = 1; step <= 10; ++step) {
    const TRect cell = StepCell(step);
    const std::string name = GB(kNeiliRatioNames[step - 1]);
    if (step == hovered) {
      DrawControlText(0, FLeft + cell.Left, FTop + cell.Top, 0, 0x001F, 0x07E0, 128, 18, name,
                      false);
    } else {
      // With FRatio 0 no step matches and none is red. A chosen step under the mouse takes the
      // hover colours instead.
      const TColor565 colour = step == FRatio / 10 ? 0xF800 : kNearBlack;
      DrawControlText(0, FLeft + cell.Left, FTop + cell.Top, 0, colour, 0, 128, 18, name, true);
    }
  }
}
