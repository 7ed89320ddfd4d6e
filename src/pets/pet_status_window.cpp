/*
 * Runs the window of the player's own pet: its values, its moving picture, the fodder from the bag
 * and the buttons that ask the server for an action. LoadPet copies the role's values into FPet,
 * on opening and again at each paint, and the click handlers judge by that copy or by the role.
 * RefreshFodder rebuilds the fodder list from the bag, and Feed takes an index into it. The
 * growth-point window belongs to this one and works on its own copy until Confirm. Close only
 * hides the window, while the skill, bag and action buttons give it up through DropWindow.
 */
#include "pets/pet_status_window.h"

#include <algorithm>
#include <initializer_list>

#include "chat/notice.h"
#include "engine/groleuse.h"
#include "net/wb_msgsender.h"
#include "pets/pet_bag_windows.h"
#include "pets/pet_item_cell.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_window_parts.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<Ttul_PetForm> PetForm;

namespace {

constexpr TColor565 NameColour = 0x07FF, HintColour = 0xA815;
constexpr TColor565 PointLabelColour = 2113, PointNumberColour = 0x001F;

void DrawNumber(int32_t X, int32_t Y, int64_t Value, TColor565 Colour) {
  const std::string text = std::to_string(Value);
  DrawControlText(0, X, Y, 0, Colour, 0, 12 * int32_t(text.size()), 12, text, true);
}

void DrawLabel(int32_t X, int32_t Y, const char* Text, TColor565 Colour, int32_t Width = 200) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, GB(Text), true);
}

// The kinds a fodder suits; an empty list suits every kind.
struct TFodderRule {
  uint16_t Code;
  std::initializer_list<int32_t> Kinds;
};
// 54009 and 54010 have no row because Feed sends them before it looks here. The lists must stay
// plain members filled by braces: that way their elements live as long as this table, whereas a
// constructor taking the list would leave them dangling.
const TFodderRule FodderRules[] = {
    {54001, {}},      {54011, {}},           {54013, {}},           {54002, {52002, 52009}},
    {54003, {52003}}, {54004, {52004}},      {54005, {52005, 52013}}, {54006, {52006, 52010, 52012}},
    {54007, {52007}}, {54008, {52001}},      {54012, {52011}},      {54014, {52015}},
    {54015, {52008, 52017, 52018}},          {54016, {52016, 52019}}, {54017, {52014}},
};

// The picture offsets of the pet in the window by creature picture.
TPoint PetPictureOffset(int32_t Picture) {
  static constexpr int8_t Offsets[][2] = {{0, -13}, {0, -24}, {2, -8},  {8, -10}, {7, 0},   {-3, -12}, {4, -10},
                                          {5, -20}, {1, -40}, {5, -3},  {2, 0},   {2, 18},  {3, -32},  {-3, -35},
                                          {4, -10}, {2, 12},  {2, -37}, {5, -16}, {2, 5}};
  // There is one pair for each picture from 20500 to 20518; others are drawn without an offset.
  // Picture 20503 has {8, -10} and so lands at 153, 135 in the window instead of 145, 145.
  if (Picture < 20500 || Picture > 20518) return TPoint{0, 0};
  return TPoint{Offsets[Picture - 20500][0], Offsets[Picture - 20500][1]};
}

}  // namespace

// The codes lie above 32767, so callers cast to uint16_t first; read as a signed 16-bit number,
// 54001 would be -11535 and fail the test.
bool IsFodderCode(uint16_t Code) { return Code >= 54001 && Code <= 54017; }

Ttul_Pet* OwnPetCompanion() {
  Twb_Man* own = OwnMan();
  return own ? own->FPet.get() : nullptr;
}

// Illness outranks the emotion. The smaller the result, the faster the picture moves: 50 when
// angry, 100 when happy, 300 when sad, 400 when ill.
uint16_t PetFrameInterval(bool Ill, int32_t Emotion) {
  if (Ill) return 400;
  switch (Emotion) {
    case 2: return 100;
    case 3: return 50;
    case 4: return 300;
    default: return 150;
  }
}

std::string LocalisedPicture(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

// --- The status window ---------------------------------------------------------------

Ttul_PetForm::Ttul_PetForm() : Twb_Form(NoFrame{}) {
  SetBounds(135, 58, 535, 421);
  FBackground = MenuPictureNumber("pad001");
  struct TButtonPlace {
    const char* Picture;
    int32_t Left, Top, SimplifiedTop;
    void (Ttul_PetForm::*Action)();
  };
  // One row for each element of FButtons, since the loop below indexes this table up to that size.
  // SimplifiedTop differs from Top for two buttons only, which sit 2 pixels higher with the
  // simplified pictures.
  static constexpr TButtonPlace Places[] = {
      {"pad006", 72, 364, 364, &Ttul_PetForm::ScoldClick},   {"pad007", 138, 364, 364, &Ttul_PetForm::PunishClick},
      {"pad008", 205, 364, 364, &Ttul_PetForm::AbandonClick}, {"pad022", 280, 364, 364, &Ttul_PetForm::RenameClick},
      {"pad010", 351, 364, 362, &Ttul_PetForm::SkillsClick},  {"pad011", 419, 364, 362, &Ttul_PetForm::PointsClick},
      {"pet002", 172, 390, 390, &Ttul_PetForm::BagClick},     {"pet003", 314, 390, 390, &Ttul_PetForm::ActionClick},
  };
  const bool simplified = IsSimplifiedChinese(false);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const TButtonPlace& p = Places[i];
    FButtons[i] = PictureButton(this, p.Left, simplified ? p.SimplifiedTop : p.Top, 48, 20, LocalisedPicture(p.Picture).c_str());
    FButtons[i]->OnClick = [this, action = p.Action](int32_t) { (this->*action)(); };
  }
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(463, 36, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  FRowUp = PictureButton(this, 222, 226, 16, 20, "pad002");
  FRowUp->OnClick = [this](int32_t) { RowsUp(); };
  FRowDown = PictureButton(this, 222, 323, 16, 20, "pad003");
  FRowDown->OnClick = [this](int32_t) { RowsDown(); };
  FPageBack = PictureButton(this, 269, 322, 21, 18, "pad004");
  FPageBack->OnClick = [this](int32_t) { PageBack(); };
  FPageForward = PictureButton(this, 465, 322, 21, 18, "pad005");
  FPageForward->OnClick = [this](int32_t) { PageForward(); };
  FRowThumb = new Twb_ScrollButton(this);
  FRowThumb->SetBounds(218, RowThumbTop, 10, 10);
  FRowThumb->FPicture = MenuPictureNumber("scr003");
  FRowThumb->FOrientation = 1;
  FRowThumb->SetMinPos(RowThumbTop);
  FRowThumb->SetMaxPos(RowThumbTop + RowThumbTravel);
  FRowThumb->OnChange = [this] { RowThumbMoved(); };
  FRowThumb->OnRelease = [this] { PlaceRowThumb(); };
  FPageThumb = new Twb_ScrollButton(this);
  FPageThumb->SetBounds(PageThumbLeft, 320, 10, 10);
  FPageThumb->FPicture = MenuPictureNumber("scr003");
  FPageThumb->FOrientation = 0;
  FPageThumb->SetMinPos(PageThumbLeft);
  FPageThumb->SetMaxPos(PageThumbLeft + PageThumbTravel);
  FPageThumb->OnChange = [this] { PageThumbMoved(); };
  FPageThumb->OnRelease = [this] { PlacePageThumb(); };
  for (Twb_ScrollButton* thumb : {FRowThumb, FPageThumb}) thumb->FVisible = thumb->FEnabled = 1;
  Reset();
  for (int32_t row = 0; row < ShownRows; ++row)
    for (int32_t column = 0; column < Columns; ++column)
      FCells[size_t(row * Columns + column)] =
          MakePetItemCell(this, 58 + 40 * column, 225 + 40 * row, column, row, Ttul_PetItemImage::FodderKind);
}

// The menu handler was given a plain pointer to the growth-point window. It has to be taken out
// before the member's own destructor frees the object.
Ttul_PetForm::~Ttul_PetForm() {
  if (FPointForm && MenuHandler) MenuHandler->RemoveForm(FPointForm.get());
}

void Ttul_PetForm::Reset() {
  FDirection = 5;
  FFrameTime = TickClock;
  FFrameInterval = 150;
  FPicture = 0;
  FFrame = 0;
  FPage = 1;
  FPageCount = 1;
  FFirstRow = 0;
  FRowLimit = 0;
  FVisibleRows = ShownRows;
  ClearFodder();
}

// The scroll position is left alone, so reopening after Close shows the rows last seen. The notice
// appears below a mood of 50, not at 50.
void Ttul_PetForm::Open() {
  LoadPet();
  RefreshFodder();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  if (OwnRole && OwnRole->GetPetMood() < 50) Notice("Q宝心情不好，无法用心帮你做事", 0);
}

void Ttul_PetForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Ttul_PetForm::ClearFodder() {
  FFodder.fill(TPetFodderEntry{});
  FFodderCount = 0;
}

void Ttul_PetForm::AddFodder(const TPetFodderEntry& Entry) {
  if (FFodderCount < FodderCapacity) FFodder[size_t(FFodderCount++)] = Entry;
}

void Ttul_PetForm::RefreshFodder() {
  ClearFodder();
  if (OwnRole) {
    // Bags are numbered from 1 but FBagTop is indexed from 0, so bag 3 goes with FBagTop[2]. The
    // count is limited to BagPlaces so the loop cannot run past the bag.
    const TBagSlot* bag = OwnRole->GetBag(3);
    const int32_t top = std::min(OwnRole->FBagTop[2], Twb_Role::BagPlaces);
    for (int32_t s = 0; s < top; ++s)
      if (IsFodderCode(uint16_t(bag[s].ItemId)))
        AddFodder({bag[s].ItemId, int16_t(bag[s].Durability), bag[s].Charges, bag[s].StorePrice});
  }
  FVisibleRows = ShownRows;
  FRowLimit = (FFodderCount + Columns - 1) / Columns + 2;
}

// 54009 and 54010 have requests of their own and skip the check of the kind. Any other code goes
// by its rule: 54006 is sent for kind 52010, while 54003 given to that pet brings only the notice.
// A code without a rule does nothing. The fodder list itself is not changed here.
void Ttul_PetForm::Feed(uint8_t Entry) {
  if (!OwnRole || !MsgSender) return;
  const uint16_t code = uint16_t(FFodder[Entry].Code);
  const int32_t kind = OwnRole->GetPetKind();
  if (code == 54009) return MsgSender->SendPetValue0F(code);
  if (code == 54010) return MsgSender->SendPetCommand0E();
  for (const TFodderRule& rule : FodderRules) {
    if (rule.Code != code) continue;
    const bool suits = rule.Kinds.size() == 0 || std::find(rule.Kinds.begin(), rule.Kinds.end(), kind) != rule.Kinds.end();
    if (suits) return MsgSender->SendPetValue0D(code);
    return Notice("你喂错饲料啦....", 0);
  }
}

// Without a companion or a role the last values stay in FPet. The name is cut to 10 bytes, five GB
// characters, the same limit RenameAnswer sets.
void Ttul_PetForm::LoadPet() {
  const Ttul_Pet* pet = OwnPetCompanion();
  if (!pet || !OwnRole) return;
  FPicture = pet->FPicture;
  const Twb_Role& role = *OwnRole;
  FPet.Kind = role.GetPetKind();
  FPet.Name = role.GetPetName().substr(0, 10);
  FPet.Learning = uint8_t(role.GetPetLearning());
  FPet.Stamina = uint8_t(role.GetPetStamina());
  FPet.Strength = uint8_t(role.GetPetStrength());
  FPet.Speed = uint8_t(role.GetPetSpeed());
  FPet.Tameness = uint8_t(role.GetPetTameness());
  FPet.Growth = role.GetPetGrowth();
  FPet.Satiety = uint8_t(role.GetPetSatiety());
  FPet.Fatigue = uint8_t(role.GetPetFatigue());
  FPet.Mood = uint8_t(role.GetPetMood());
  FPet.Emotion = uint8_t(role.GetPetEmotion());
  FPet.Ill = role.IsPetIll() ? 1 : 0;
  FPet.GrowthPoints = uint8_t(role.GetPetGrowthPoints());
  FPet.SkillExp = role.GetPetSkillExp();
  for (int i = 0; i < PetLifeSkills; ++i) FPet.SkillValues[i] = role.GetPetSkillValue(i + 1);  // skills count from 1
}

// --- Buttons ---------------------------------------------------------------------------

void Ttul_PetForm::ScoldClick() {
  if (FPet.Ill == 1) return Notice("生病的Q宝,对你的责骂毫无反应", 0);
  if (MsgSender) MsgSender->SendPetCommand11();
}

void Ttul_PetForm::PunishClick() {
  if (FPet.Ill == 1) return Notice("生病的Q宝,对你的处罚毫无反应", 0);
  if (MsgSender) MsgSender->SendPetCommand10();
}

void Ttul_PetForm::AbandonClick() {
  if (!OwnRole) return;
  if (OwnRole->GetPetMoney() != 0 || OwnRole->PetCarriesItems())
    return Notice("目前Q宝还有金钱或物品,无法抛弃", 0);
  if (!OKCancelForm) return;
  // The answer comes later, so the callback checks MsgSender and OwnRole again and reads FCurPet
  // at that moment.
  OKCancelForm->ShowConfirm(
      0, GB("确定要抛弃") + FPet.Name,
      [this](bool OK, int32_t) {
        if (!OK) return;
        if (MsgSender && OwnRole) MsgSender->SendPetSlot0C(uint8_t(OwnRole->FCurPet));
        Close();
      },
      TDialogOwner(*this));
}

void Ttul_PetForm::RenameClick() {
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入新的名字"), [this](bool OK, const std::string& Text) { RenameAnswer(OK, Text); },
                                 TDialogOwner(*this));
}

// Prompts until the name fits, by passing each new answer back to itself. A forbidden word ends
// the exchange with a message instead. The length counts bytes: ten are accepted, while six
// Chinese characters are 12 bytes in GB and bring the prompt again. Cancelling sends nothing.
void Ttul_PetForm::RenameAnswer(bool OK, const std::string& Text) {
  if (!OK) return;
  auto askAgain = [this](const char* Prompt) {
    if (TextInputForm)
      TextInputForm->ShowTextInput(GB(Prompt), [this](bool Answer, const std::string& Name) { RenameAnswer(Answer, Name); },
                                   TDialogOwner(*this));
  };
  if (StageCtrl && StageCtrl->HasDirtyWord(Text)) {
    if (MessageForm) MessageForm->ShowText(GB("请输入正确名称"));
    return;
  }
  if (Text.empty()) return askAgain("名字不可为空白!请输入新的名字");
  if (Text.size() < 11) {
    if (MsgSender) MsgSender->SendPetName(Text);
    return;
  }
  askAgain("名称最长五个中文字(十个英文字)!请输入新的名字");
}

// With a menu handler PetForm is empty afterwards, so the next opening needs a new window. The
// object itself lasts until the flush, which lets the calling handler finish.
void Ttul_PetForm::DropWindow() {
  if (MenuHandler) {
    MenuHandler->RemoveForm(this);
    MenuHandler->HideForm(this);
  }
  // Freed at the next flush: this may be one of its own buttons' presses.
  if (PetForm.get() == this && MenuHandler) MenuHandler->ReleaseForm(PetForm.release());
}

void Ttul_PetForm::SkillsClick() {
  bool any = FPet.SkillExp > 0;
  for (int32_t exp : FPet.SkillValues) any = any || exp > 0;
  if (!any) {
    if (MessageForm) MessageForm->ShowText(FPet.Name + GB("未学会任何技能"));
    return;
  }
  DropWindow();
  if (!Pelk_PetSkillForm) {
    Pelk_PetSkillForm = std::make_unique<Tpelk_PetSkillForm>();
    if (MenuHandler) MenuHandler->AddForm(Pelk_PetSkillForm.get());
  }
  Pelk_PetSkillForm->Fill();
}

void Ttul_PetForm::PointsClick() {
  if (!FPointForm) {
    FPointForm = std::make_unique<Ttul_PetPointForm>();
    if (MenuHandler) MenuHandler->AddForm(FPointForm.get());
  }
  FPointForm->Open();
}

void Ttul_PetForm::BagClick() {
  // Checked before anything is closed, so the status window stays when the bag window already
  // exists or the player has no pet out.
  if (PetBankForm || !OwnPetCompanion()) return;
  PetBankForm = std::make_unique<Tzov_PetBankForm>();
  if (MenuHandler) {
    MenuHandler->AddForm(PetBankForm.get());
    MenuHandler->SetFormVisible(PetBankForm.get(), true);
  }
  DropWindow();
}

void Ttul_PetForm::ActionClick() {
  // The outing's clock runs from the press; its timer starts once the
  // server reports the pet gone (message 183, sub-code 40).
  if (SceneCtrl) SceneCtrl->FPetWorkTime = TickClock;
  if (Ttul_Pet* pet = OwnPetCompanion()) {
    pet->FPlay = 1;
    pet->FPlayTimer = 0;
  }
  if (MsgSender) MsgSender->SendPetCommand23();
  DropWindow();
}

// --- Scrolling ---------------------------------------------------------------------------

void Ttul_PetForm::PlaceRowThumb() {
  // The thumb stands at the share of the travel that the first row has of the span: row 1 of 4 is
  // a quarter of the way. A span of 0 would divide by zero, so the thumb then stays put.
  const int32_t span = LastFirstRow();
  if (span != 0) FRowThumb->FTop = RowThumbTop + RowThumbTravel * FFirstRow / span;
}

void Ttul_PetForm::RowsUp() {
  if (FFirstRow >= 1) --FFirstRow;
  PlaceRowThumb();
}

void Ttul_PetForm::RowsDown() {
  if (FFirstRow < LastFirstRow()) ++FFirstRow;
  PlaceRowThumb();
}

void Ttul_PetForm::RowThumbMoved() {
  // The reverse of PlaceRowThumb, rounded down: with a span of 4, a thumb just short of the end
  // still gives row 3, and only the full travel gives 4. The lower limit keeps the row at 0 when
  // the product is negative.
  FFirstRow = std::max(0, (FRowThumb->FTop - RowThumbTop) * LastFirstRow() / RowThumbTravel);
}

void Ttul_PetForm::PlacePageThumb() {
  // Pages count from 1. With a single page the divisor would be 0, so the thumb rests at the left;
  // with three, page 2 sits halfway.
  FPageThumb->FLeft = FPageCount == 1 ? PageThumbLeft : PageThumbLeft + PageThumbTravel * (FPage - 1) / (FPageCount - 1);
}

void Ttul_PetForm::PageBack() {
  if (FPage > 1) --FPage;
  PlacePageThumb();
}

void Ttul_PetForm::PageForward() {
  if (FPage < FPageCount) ++FPage;
  PlacePageThumb();
}

void Ttul_PetForm::PageThumbMoved() {
  FPage = uint8_t((FPageThumb->FLeft - PageThumbLeft) * (FPageCount - 1) / PageThumbTravel + 1);
}

// --- Drawing ---------------------------------------------------------------------------

TColor565 Ttul_PetForm::TamenessColour(int32_t Tameness) {
  return Tameness <= 40 ? PetTextRed : Tameness <= 50 ? PetTextYellow : PetTextWhite;
}

TColor565 Ttul_PetForm::SatietyColour(int32_t Satiety) { return Satiety <= 30 ? PetTextRed : Satiety <= 50 ? PetTextYellow : PetTextWhite; }

TColor565 Ttul_PetForm::FatigueColour(int32_t Fatigue) {
  // Fatigue runs on a scale of 200, and the percentage drops its fraction: 121 gives 60 and is
  // still white, 122 gives 61 and turns yellow, 182 gives 91 and turns red.
  const int32_t percent = Fatigue * 100 / 200;
  return percent <= 60 ? PetTextWhite : percent <= 90 ? PetTextYellow : PetTextRed;
}

const char* Ttul_PetForm::MoodText(int32_t Kind) {
  switch (Kind) {
    case 0: return "正常";
    case 2: return "高兴";
    case 3: return "愤怒";
    case 4: return "伤心";
    default: return "";
  }
}

void Ttul_PetForm::DrawPet() {
  if (FPicture <= 0) return;
  // Set at each paint, so a new emotion or an illness changes the speed without reopening. However
  // long the gap between paints, only one frame is advanced, and frame 7 is followed by 0.
  FFrameInterval = PetFrameInterval(FPet.Ill == 1, FPet.Emotion);
  if (TickClock - FFrameTime > FFrameInterval) {
    ++FFrame;
    FFrameTime = TickClock;
    if (FFrame > 7) FFrame = 0;
  }
  const TPoint offset = PetPictureOffset(FPicture);
  if (MainRole && BackSurface)
    MainRole->DrawSpriteToSurface(FLeft + 145 + offset.X, FTop + 145 + offset.Y, nullptr, FPicture, 2, FDirection, FFrame,
                                  *BackSurface, TRect{}, 0);
}

void Ttul_PetForm::DrawStatus() {
  // Loading here makes changed values appear while the window is open. DrawPet runs before it in a
  // paint and so uses the values of the previous load.
  LoadPet();
  const int32_t length = int32_t(FPet.Name.size());
  // Centres the name in a band 168 wide that starts at 62, counting 14 pixels a byte: 10 bytes
  // leave 28, so the text starts at 76.
  DrawControlText(2, FLeft + 62 + (168 - 14 * length) / 2, FTop + 189, 1, NameColour, 0, 24 * length, 24, FPet.Name, true);
  DrawLabel(FLeft + 124, FTop + 22, "欲喂食Q宝请在饲料图形上按下滑鼠右键", HintColour, 420);
  if (FPage != 1) return;
  struct TRow {
    const char* Label;
    int64_t Value;
    TColor565 Colour;
  };
  const TRow rows[] = {
      {"驯服度", FPet.Tameness, TamenessColour(FPet.Tameness)},
      {"成长值", FPet.Growth, PetTextWhite},
      {"饱食度", FPet.Satiety, SatietyColour(FPet.Satiety)},
      {"疲劳值", FPet.Fatigue, FatigueColour(OwnRole ? OwnRole->GetPetFatigue() : FPet.Fatigue)},
      {"学习力", FPet.Learning, PetTextWhite},
      {"力量", FPet.Strength, PetTextWhite},
      {"体能", FPet.Stamina, PetTextWhite},
      {"速度", FPet.Speed, PetTextWhite},
  };
  // Eight rows 20 apart reach from 65 to 205, and the fixed lines at 225, 245 and 265 carry on
  // from there; a ninth row would cover the first of them.
  int32_t y = 65;
  for (const TRow& row : rows) {
    DrawLabel(FLeft + 280, FTop + y, row.Label, PetTextYellow);
    DrawNumber(FLeft + 340, FTop + y, row.Value, row.Colour);
    y += 20;
  }
  DrawLabel(FLeft + 280, FTop + 225, "情绪", PetTextYellow);
  const char* mood = MoodText(FPet.Emotion);
  DrawLabel(FLeft + 340, FTop + 225, mood, FPet.Emotion == 3 ? PetTextRed : FPet.Emotion == 4 ? PetTextYellow : PetTextWhite);
  DrawLabel(FLeft + 280, FTop + 245, "状态", PetTextYellow);
  DrawLabel(FLeft + 340, FTop + 245, FPet.Ill == 1 ? "生病" : "正常", FPet.Ill == 1 ? PetTextRed : PetTextWhite);
  DrawLabel(FLeft + 280, FTop + 265, "成长点数", PetTextYellow);
  DrawNumber(FLeft + 360, FTop + 265, FPet.GrowthPoints, PetTextWhite);
}

void Ttul_PetForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FBackground, FLeft, FTop, true);
  DrawPet();
  DrawStatus();
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}

// --- The growth-point window ---------------------------------------------------------

Ttul_PetPointForm::Ttul_PetPointForm() : Twb_Form(NoFrame{}) {
  SetBounds(250, 150, 254, 240);
  Twb_GrBasic::FPicture = MenuPictureNumber("ash002");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(225, 13, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  // The rows have the same top and step as the text in DrawValues, 45 and 20, and both must change
  // together. The callbacks copy r, as the loop variable is gone when a button is pressed.
  for (int r = 0; r < Attributes; ++r) {
    FPlus[size_t(r)] = PictureButton(this, 106, 45 + 20 * r, 15, 15, "new005");
    FPlus[size_t(r)]->OnClick = [this, r](int32_t) { Increase(r); };
    FMinus[size_t(r)] = PictureButton(this, 126, 45 + 20 * r, 15, 15, "new006");
    FMinus[size_t(r)]->OnClick = [this, r](int32_t) { Decrease(r); };
  }
  FOKButton = PictureButton(this, 70, 200, 48, 20, "yes001");
  FOKButton->OnClick = [this](int32_t) { Confirm(); };
  FCancelButton = PictureButton(this, 140, 200, 48, 20, "yes002");
  FCancelButton->OnClick = [this](int32_t) { Cancel(); };
  Reset();
}

void Ttul_PetPointForm::Open() {
  Reset();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// The order learning, strength, stamina, speed must match the labels in DrawValues and the
// attribute numbers Confirm sends. Without a current pet everything but the maximum is 0, and with
// no points the plus buttons do nothing.
void Ttul_PetPointForm::Reset() {
  FPoints = 0;
  FLoaded.fill(0);
  FValues.fill(0);
  FMaximum.fill(200);
  if (!OwnRole || OwnRole->FCurPet == 0) return;
  const Twb_Role& role = *OwnRole;
  FPoints = uint8_t(role.GetPetGrowthPoints());
  FLoaded = {uint8_t(role.GetPetLearning()), uint8_t(role.GetPetStrength()), uint8_t(role.GetPetStamina()),
             uint8_t(role.GetPetSpeed())};
  FValues = FLoaded;
}

// Each step moves one point from FPoints to the value, so the sum of points and values stays as
// loaded. No value is raised past 200.
void Ttul_PetPointForm::Increase(int Attribute) {
  if (Attribute < 0 || Attribute >= Attributes) return;
  uint8_t& value = FValues[size_t(Attribute)];
  if (value < FMaximum[size_t(Attribute)] && FPoints > 0) {
    ++value;
    --FPoints;
  }
}

// Stops at the loaded value: only points given out since Reset can be taken back.
void Ttul_PetPointForm::Decrease(int Attribute) {
  if (Attribute < 0 || Attribute >= Attributes) return;
  uint8_t& value = FValues[size_t(Attribute)];
  if (value > FLoaded[size_t(Attribute)]) {
    --value;
    ++FPoints;
  }
}

// Sends pairs of bytes, the attribute number from 1 and the points added, not the new value.
// Learning from 30 to 33 and speed from 20 to 21 become 1, 3, 4, 1. Unchanged attributes are left
// out, and without a change nothing is sent. The role's remaining points are set at once, without
// waiting for the server.
void Ttul_PetPointForm::Confirm() {
  std::string pairs;
  for (int a = 0; a < Attributes; ++a)
    if (FValues[size_t(a)] != FLoaded[size_t(a)]) {
      pairs += char(a + 1);
      pairs += char(FValues[size_t(a)] - FLoaded[size_t(a)]);
    }
  if (!pairs.empty() && MsgSender) MsgSender->SendPetPoints(pairs);
  if (OwnRole) OwnRole->SetPetGrowthPoints(FPoints);
  Close();
}

void Ttul_PetPointForm::Cancel() { Close(); }

void Ttul_PetPointForm::Close() {
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Ttul_PetPointForm::DrawValues() {
  DrawLabel(FLeft + 18, FTop + 15, "成长点数", PointLabelColour);
  DrawNumber(FLeft + 88, FTop + 15, FPoints, PointNumberColour);
  static constexpr const char* Labels[Attributes] = {"学习力", "力量", "体能", "速度"};
  for (int a = 0; a < Attributes; ++a) {
    const int32_t y = FTop + 45 + 20 * a;
    DrawLabel(FLeft + 18, y, Labels[a], PointLabelColour);
    DrawNumber(FLeft + 78, y, FLoaded[size_t(a)], PointNumberColour);
    DrawNumber(FLeft + 158, y, FValues[size_t(a)], PointNumberColour);
  }
}

void Ttul_PetPointForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(Twb_GrBasic::FPicture, FLeft, FTop, true);
  DrawValues();
  if (MouseInside(Handler)) Handler.FHovered = this;
  Twb_Form::PaintAndHitTest(Handler);
}
