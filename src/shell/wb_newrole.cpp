#include "shell/wb_newrole.h"

#include <cmath>
#include <cstring>

#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "shell/wb_game.h"
#include "shell/wb_loginform.h"
#include "shell/wb_stage.h"

namespace {

// The map points of the start regions (screen coordinates) and their radii.
struct TPlacePoint {
  int32_t X, Y, Radius;
};
constexpr TPlacePoint PlacePoints[4] = {{125, 121, 30}, {120, 522, 30}, {742, 87, 50}, {747, 457, 50}};

// Slider tracks: left edges of the head and body sliders.
constexpr int32_t HeadTrackLeft = 338, HeadTrackRight = 390;
constexpr int32_t BodyTrackLeft = 499, BodyTrackRight = 551;

// The styles of a chooser: the range of the current sex.
void StyleRange(uint8_t Value, uint8_t Max1, uint8_t Max2, int32_t& Low, int32_t& High) {
  if (Value < Twb_NewRoleForm::SecondSex) {
    Low = 1;
    High = Max1;
  } else {
    Low = Twb_NewRoleForm::SecondSex;
    High = Max2;
  }
}

bool SkippedBody(int32_t Value) { return Value == 5 || Value == 131; }

// The value at slider position X of a track, halves to the even neighbour.
int32_t SlideValue(int32_t X, int32_t Left, int32_t Right, int32_t Low, int32_t High) {
  if (X < Left) X = Left;
  if (X > Right) X = Right;
  return Low + static_cast<int32_t>(
                   std::nearbyint(double(X - Left) * (High - Low) / double(Right - Left)));
}

int32_t SliderX(int32_t Value, int32_t Left, int32_t Right, int32_t Low, int32_t High) {
  if (High <= Low) return Left;
  return Left + static_cast<int32_t>(
                    std::nearbyint(double(Value - Low) * (Right - Left) / double(High - Low)));
}

// Text without the bytes up to blank at both ends.
std::string Trimmed(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<uint8_t>(Text[first]) <= ' ') ++first;
  while (last > first && static_cast<uint8_t>(Text[last - 1]) <= ' ') --last;
  return Text.substr(first, last - first);
}

}  // namespace

Twb_NewRoleForm::Twb_NewRoleForm() { ResetAttributes(); }

// --- The start-place phase ----------------------------------------------------------

int32_t Twb_NewRoleForm::PlaceNear(int32_t X, int32_t Y) {
  for (int32_t i = 0; i < 4; ++i) {
    const double dx = X - PlacePoints[i].X, dy = Y - PlacePoints[i].Y;
    if (std::sqrt(dx * dx + dy * dy) <= PlacePoints[i].Radius) return i;
  }
  return -1;
}

void Twb_NewRoleForm::ChoosePlace(int32_t X, int32_t Y) {
  FChoosingPlace = 0;
  const int32_t place = PlaceNear(X, Y);
  if (place >= 0) FStartPlace = StartPlaces[place];
}

// --- Styles ------------------------------------------------------------------------

bool Twb_NewRoleForm::CanStepHead(int32_t Delta) const {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  return Delta < 0 ? FHead > low : FHead < high;
}

bool Twb_NewRoleForm::CanStepBody(int32_t Delta) const {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  return Delta < 0 ? FBody > low : FBody < high;
}

void Twb_NewRoleForm::HeadStep(int32_t Delta) {
  if (!CanStepHead(Delta)) return;
  FHead = static_cast<uint8_t>(FHead + (Delta < 0 ? -1 : 1));
}

void Twb_NewRoleForm::BodyStep(int32_t Delta) {
  if (!CanStepBody(Delta)) return;
  const int32_t step = Delta < 0 ? -1 : 1;
  int32_t value = FBody + step;
  if (SkippedBody(value)) value += step;
  FBody = static_cast<uint8_t>(value);
}

void Twb_NewRoleForm::HeadSlide(int32_t X) {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  FHead = static_cast<uint8_t>(SlideValue(X, HeadTrackLeft, HeadTrackRight, low, high));
}

void Twb_NewRoleForm::BodySlide(int32_t X) {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  int32_t value = SlideValue(X, BodyTrackLeft, BodyTrackRight, low, high);
  if (SkippedBody(value)) --value;  // 5 snaps to 4, 131 to 130
  FBody = static_cast<uint8_t>(value);
}

int32_t Twb_NewRoleForm::HeadSliderX() const {
  int32_t low, high;
  StyleRange(FHead, FHeadMax, FHeadMax2, low, high);
  return SliderX(FHead, HeadTrackLeft, HeadTrackRight, low, high);
}

int32_t Twb_NewRoleForm::BodySliderX() const {
  int32_t low, high;
  StyleRange(FBody, FBodyMax, FBodyMax2, low, high);
  return SliderX(FBody, BodyTrackLeft, BodyTrackRight, low, high);
}

void Twb_NewRoleForm::ChooseSex(int32_t Button) {
  const bool firstSex = FHead < SecondSex;
  if ((Button == 0 && firstSex) || (Button == 1 && !firstSex)) {
    std::swap(FHead, FHeadOther);
    std::swap(FBody, FBodyOther);
  }
}

// --- Attributes -----------------------------------------------------------------------

void Twb_NewRoleForm::ResetAttributes() {
  FFreePoints = 5;
  if (Form1) {
    if (Form1->FServerKind1) FFreePoints = 12;
    if (Form1->FServerKind2) FFreePoints = 12;
    if (Form1->FServerKind3) FFreePoints = 32;
    if (Form1->FServerKind4) FFreePoints = 15;
  }
  for (int32_t i = 0; i < 7; ++i) {
    FAttrBase[i] = StageCtrl ? StageCtrl->FBaseAttributes[i] : 0;
    FAttr[i] = FAttrBase[i];
    FMinusEnabled[i] = false;
    FPlusEnabled[i] = true;
  }
  FRerollAsked = 0;
}

void Twb_NewRoleForm::Reroll() {
  if (FRerollAsked) return;
  if (MsgSender) MsgSender->SendSwitch76(3);
  FRerollAsked = 1;
}

void Twb_NewRoleForm::AttrPlus(int32_t I) {
  if (I < 0 || I > 6 || !FPlusEnabled[I]) return;
  ++FAttr[I];
  --FFreePoints;
  FMinusEnabled[I] = true;
  for (int32_t j = 0; j < 7; ++j)
    if (FAttr[j] >= FAttrMax || FFreePoints <= 0) FPlusEnabled[j] = false;
}

void Twb_NewRoleForm::AttrMinus(int32_t I) {
  if (I < 0 || I > 6 || !FMinusEnabled[I]) return;
  --FAttr[I];
  ++FFreePoints;
  FPlusEnabled[I] = true;
  for (int32_t j = 0; j < 7; ++j) {
    if (FAttr[j] == FAttrBase[j]) FMinusEnabled[j] = false;
    if (FAttr[j] < FAttrMax) FPlusEnabled[j] = true;
  }
}

// --- Creating -------------------------------------------------------------------------

bool Twb_NewRoleForm::NamesAllowed(const std::string& Name, const std::string& Nickname) const {
  if (!Twb_DarkCodeForm::IsValidText(Name) || !Twb_DarkCodeForm::IsValidText(Nickname))
    return false;
  if (Trimmed(Name) == GB("系统")) return false;
  if (!Twb_StageCtrl::IsNameTextAllowed(Name)) return false;
  if (StageCtrl && (StageCtrl->HasDirtyWord(Name) || StageCtrl->HasDirtyWord(Nickname)))
    return false;
  return true;
}

void Twb_NewRoleForm::Submit() { SubmitTexts(FNameText, FNicknameText); }

void Twb_NewRoleForm::SubmitTexts(const std::string& Name, const std::string& Nickname) {
  if (FSubmitted || !StageCtrl) return;
  if (!NamesAllowed(Name, Nickname)) {
    StageCtrl->ShowNotify(GB("请输入正确玩家姓名及外号"), nullptr);
    return;
  }
  if (FFreePoints > 0) {
    StageCtrl->ShowNotify(GB("创建角色前,需要把属性点全部分配！"), nullptr);
    return;
  }
  FSubmitted = 1;
  StageCtrl->SendNameStep(Name);
}

std::string Twb_NewRoleForm::BuildCreateBody() const {
  const std::string& name = FAcceptedName.empty() ? FNameText : FAcceptedName;
  std::string body = WordToLEBytes2(FStartPlace) + ByteLenString(name) + ByteLenString(FNicknameText);
  for (int32_t a : FAttr) body += static_cast<char>(a);
  body += static_cast<char>(FHead);
  body += static_cast<char>(FBody);
  body += static_cast<char>(FMonth);
  body += static_cast<char>(FDay);
  return body;
}
