// The parts store panel below the construction scene, the making window
// and the ship windows' channel button and pop-up.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "engine/wb_bounded.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "skills/rules/skill_helpers.h"
#include "text/ChineseCharactersConvert.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "ui/dorv_textinput.h"
#include "ui/picture_button.h"
#include "ui/toolkit_game.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Runs the parts store panel, the window where a part is made or a maker is hired, and the channel
// button and pop-up of the ship windows. The panel scrolls, selects and draws hints by changing
// and reading positions kept in BuildShip, so most methods stop when that is missing. Chat passes
// through ControlForm, which holds the real input line, history and channel, and results are
// copied back. The making window copies the usable parts when it opens, sends command 2 for the
// player or a hired one, then closes and shows the panel's controls again.
std::unique_ptr<TDorv_DoShipItem> DoShipItem;

namespace {

// Colours have 5 bits red, 6 green and 5 blue, so 31 is full blue and 0xFFE0 is red plus green.
constexpr TColor565 HintBack = 31, HintFont = 0xFFFF, Yellow = 0xFFE0, TipBack = 2113;

void PanelNotice(const std::string& Text) {
  if (ToolkitGame) ToolkitGame->Notice(Text);
}

int32_t PanelOwnId() { return OwnRole ? OwnRole->FId : 0; }

// The part table's record of a code, nullptr when the table lacks it.
const TShipItemRecord* ItemOf(uint16_t Code) {
  // The result points into BuildShip's own table, so use it at once and do not keep it.
  if (!BuildShip) return nullptr;
  const int32_t i = BuildShip->FindShipItem(Code);
  return i < 0 ? nullptr : &BuildShip->ShipItems[size_t(i)];
}

void HintLine(int32_t X, int32_t Y, const std::string& Text) {
  DrawControlText(0, X, Y, 0, HintFont, HintBack, 200, 16, Text, false);
}

// The control panel's channel button takes the same channel and caption.
void MirrorChannel(int32_t Channel, const std::string& Caption) {
  if (!ControlForm || !ControlForm->FChannelButton) return;
  ControlForm->FChannelButton->FChannel = Channel;
  ControlForm->FChannelButton->SetCaption(Caption);
}

// Focusing may show the lower-row buttons of a ship that has no lower row.
void HideSmallShipLowerRow() {
  if (BuildShip && BuildStock) BuildStock->HideLowerRowOfSmallShip();
}

}  // namespace

// --- The channel button and pop-up --------------------------------------------

TDorv_DlgButton::TDorv_DlgButton(Twb_GrBasic* Owner) : Twb_DlgButton(Owner) {}

// Steps to the next channel and wraps to 0. A game master has channels 0-7, others 0-6, so an
// ordinary player on 6 goes to 7, which is out of range, and lands on 0.
void TDorv_DlgButton::MouseDown(uint8_t, int32_t, int32_t) {
  const bool master = OwnRole && OwnRole->FGameMaster;
  if (++FChannel >= (master ? 8 : 7)) FChannel = 0;
  // In match mode channels 3-6 have no name: the caption stays empty.
  SetCaption(FChannelNames[FChannel]);
  MirrorChannel(FChannel, FCaption);
  // The button serves three windows, and the parent's type tells whose chat input gets the focus.
  if (auto* stock = dynamic_cast<TDorv_BuildStock*>(FParent)) stock->FocusChat();
  if (auto* panel = dynamic_cast<TDorv_CtrlBoat*>(FParent)) panel->FocusChat();
  if (auto* ferry = dynamic_cast<TDorv_BoatMenuTemp*>(FParent)) ferry->FocusChat();
  HideSmallShipLowerRow();
}

// Kind 1 belongs to the parts store panel, 2 to CtrlBoat and 3 to BoatMenuTemp; the last two share
// a place.
TDorv_ChannelPop::TDorv_ChannelPop(uint8_t Kind) : FKind(Kind) {
  if (Kind == 1)
    SetBounds(152, 322, FWidth, FHeight);
  else
    SetBounds(140, 406, FWidth, FHeight);
}

void TDorv_ChannelPop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // A click beside the rows selects nothing, but the small ship's arrows are still hidden below.
  if (row >= 0) {
    if (FKind == 1 && BuildStock) BuildStock->SelectChannel(row);
    if (FKind == 2 && CtrlBoat) CtrlBoat->SelectChannel(row);
    if (FKind == 3 && BoatMenuTemp) BoatMenuTemp->SelectChannel(row);
  }
  HideSmallShipLowerRow();
}


// --- The parts store panel ------------------------------------------------------

TDorv_BuildStock::TDorv_BuildStock() {
  SetBounds(0, 480, 800, 120);
  FChatBack = MenuPictureNumber("seaf33");
  FDiscardPicture = MenuPictureNumber("seaf31");
  FHoverPicture = MenuPictureNumber("seaf22");
  FSelectPicture = MenuPictureNumber("seaf23");
  FFinishButton = PictureButton(this, 3, 8, 55, 26, "seaf21");
  FFinishButton->OnClick = [this](int32_t) { OnFinishClick(); };
  FChatInput = new Twb_Editor(this);
  FChatInput->SetBounds(246, 12, 336, 20);
  FChatInput->SetMaxLength(84);
  FChatInput->SetVisible(true);
  FChatInput->OnEnter = [this](uint16_t&, uint8_t) { OnChatEnter(); };
  FChatInput->OnPageUp = [this](uint16_t&, uint8_t) { OnChatUp(); };
  FChatInput->OnPageDown = [this](uint16_t&, uint8_t) { OnChatDown(); };
  FChannelArrow = PictureButton(this, 153, 12, 20, 20, "btn001");
  FChannelArrow->OnClick = [this](int32_t) { OnChannelArrow(); };
  FChannelButton = new TDorv_DlgButton(this);
  FChannelButton->SetBounds(173, 13, 76, 20);
  if (ControlForm && ControlForm->FChannelButton) {
    // Starting from the control panel's channel keeps the two buttons alike from the first frame.
    FChannelButton->FChannel = ControlForm->FChannelButton->FChannel;
    FChannelButton->SetCaption(ControlForm->FChannelButton->FCaption);
  }
  // Binds a button to a panel method through a member pointer. Height equals width, except that
  // the 10 wide entry arrows are 11 high.
  const auto button = [this](int32_t L, int32_t T, int32_t W, const char* Picture, void (TDorv_BuildStock::*Act)()) {
    Twb_Button* b = PictureButton(this, L, T, W, W == 10 ? 11 : W, Picture);
    b->OnClick = [this, Act](int32_t) { (this->*Act)(); };
    return b;
  };
  FPageLeftButton = button(23, 74, 28, "seaf29", &TDorv_BuildStock::PageLeft);
  FPageRightButton = button(658, 74, 28, "seaf30", &TDorv_BuildStock::PageRight);
  // Tops are relative to the panel at 480, so -88 puts these arrows at screen y 392 and -32 the
  // lower ones at 448, above the panel and over the scene.
  FUpperLeftButton = button(136, -88, 16, "seaf27", &TDorv_BuildStock::UpperRowLeft);
  FUpperRightButton = button(552, -88, 16, "seaf28", &TDorv_BuildStock::UpperRowRight);
  FLowerLeftButton = button(166, -32, 16, "seaf27", &TDorv_BuildStock::LowerRowLeft);
  FLowerRightButton = button(509, -32, 16, "seaf28", &TDorv_BuildStock::LowerRowRight);
  FPreviousButton = button(62, 72, 10, "seaf25", &TDorv_BuildStock::PreviousEntry);
  FNextButton = button(62, 89, 10, "seaf26", &TDorv_BuildStock::NextEntry);
  FChannelPop = std::make_unique<TDorv_ChannelPop>(1);
  // The handler gets a plain pointer while the panel stays the owner, which is why the pop-up must
  // be unlinked before it is freed.
  if (MenuHandler) MenuHandler->AddForm(FChannelPop.get());
  if (BuildShip) BuildShip->ShownEntry = 1;
  SetVisible(true);
}

TDorv_BuildStock::~TDorv_BuildStock() {
  // After Close the pointer has been released and is empty, so the pop-up is not removed twice.
  if (MenuHandler && FChannelPop) MenuHandler->RemoveForm(FChannelPop.get());
}

// Slots 1-3 are 105 apart, so slot 2 runs from y 241 to 253. Slot 4 breaks the pattern: it starts
// at 446 where the formula would give 451.
TRect TDorv_BuildStock::ProgressRect(int32_t Slot) {
  if (Slot == 4) return TRect{732, 446, 794, 458};
  return TRect{732, 136 + 105 * (Slot - 1), 794, 148 + 105 * (Slot - 1)};
}

// Slots count from 1. Starting a slot that already has a bar replaces it, so its time begins
// again.
void TDorv_BuildStock::StartTimeBar(int32_t Slot) {
  if (Slot < 1 || Slot > TDorv_BuildShip::BuilderSlots) return;
  TimeBars[size_t(Slot)] = std::make_unique<TDorv_TimeBar>();
  TimeBars[size_t(Slot)]->Setup(3, TRect{0, 0, 48, 6}, ProgressRect(Slot), 21, 31, 120);
}

// Drops the bar without reporting the slot as done, unlike a bar that fills in UpdateTimeBars.
void TDorv_BuildStock::FreeTimeBar(int32_t Slot) {
  if (Slot >= 1 && Slot <= TDorv_BuildShip::BuilderSlots) TimeBars[size_t(Slot)].reset();
}

void TDorv_BuildStock::Close() {
  for (auto& bar : TimeBars) bar.reset();
  if (MenuHandler) {
    // The pop-up is unlinked first, then handed over to be freed later. This empties FChannelPop,
    // so the destructor leaves it alone.
    if (FChannelPop) MenuHandler->RemoveForm(FChannelPop.get());
    MenuHandler->ReleaseForm(FChannelPop.release());
    // Only the panel's own modal state goes: a dialog open over the scene
    // stays modal.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    // The panel may be closing from its own button: freed at the flush.
    MenuHandler->ReleaseForm(BuildStock.get() == this ? BuildStock.release() : this);
  } else if (BuildStock.get() == this) {
    BuildStock.reset();
  }
}

void TDorv_BuildStock::FocusChat() {
  if (MenuHandler) MenuHandler->FocusControl(FChatInput);
}

// A channel out of range becomes 0, which also keeps the name lookup inside its table. The control
// panel is brought into line before the focus moves.
void TDorv_BuildStock::SetChannel(int32_t Channel) {
  if (Channel < 0 || Channel >= Twb_DlgButton::ChannelCount) Channel = 0;
  FChannelButton->FChannel = Channel;
  FChannelButton->SetCaption(FChannelButton->FChannelNames[Channel]);
  MirrorChannel(Channel, FChannelButton->FCaption);
  FocusChat();
}

// Channel 1 also asks whom to talk to. SetTalkTarget calls SetChannel instead, so choosing a name
// does not start the question again.
void TDorv_BuildStock::SelectChannel(int32_t Channel) {
  SetChannel(Channel);
  if (Channel == 1 && SelectTalkerForm) SelectTalkerForm->BeginInput();
}

void TDorv_BuildStock::SetTalkTarget(const std::string& Name) {
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
  // An unknown name leaves both the target and the channel unchanged.
  if (!player) return PanelNotice(GB(" 不在游戏中"));
  if (ControlForm) ControlForm->FTalkTargetId = player->FId;
  ChatLine(GB("交谈对象设为 ") + Name, 3, -1, true);
  SetChannel(1);
}

void TDorv_BuildStock::OnFinishClick() {
  // Finishing is left to the captain, and not while the making window is open.
  if (!BuildShip || BuildShip->MakingOpen || !BuildShip->IsCaptain()) return;
  if (MsgSender) MsgSender->SendShipCommand(7, std::string(1, char(BuildShip->ShipSlot)));
}

// Sends through the control panel's input. If that input still holds the same text afterwards, the
// line was not taken, and it stays here to be edited.
void TDorv_BuildStock::OnChatEnter() {
  if (!ControlForm || !ControlForm->FChatInput) return;
  const std::string text = FChatInput->FText;
  ControlForm->FChatInput->SetText(text);
  ControlForm->SendChatLine();
  if (ControlForm->FChatInput->FText != text) FChatInput->Clear();
}

// The history position lives in the control panel: step there first, then copy the line back.
void TDorv_BuildStock::OnChatUp() {
  if (!ControlForm || !ControlForm->FChatInput) return;
  ControlForm->PreviousHistoryLine();
  FChatInput->SetText(ControlForm->FChatInput->FText);
}

void TDorv_BuildStock::OnChatDown() {
  if (!ControlForm || !ControlForm->FChatInput) return;
  ControlForm->NextHistoryLine();
  FChatInput->SetText(ControlForm->FChatInput->FText);
}

void TDorv_BuildStock::OnChannelArrow() {
  if (!FChannelPop) return;
  FChannelPop->Popup(FChannelPop->FLeft, FChannelPop->FTop);
  HideSmallShipLowerRow();
}

namespace {

// The stock page the selected slot shows, 0 none.
int32_t SelectedPage(const TDorv_BuildShip& B) {
  // Slots count from 1, so slot 2 with first page 4 shows page 4 + 2 - 1 = 5.
  return B.SelectedSlot == 0 ? 0 : B.FirstPage + B.SelectedSlot - 1;
}

void ShowSelectedEntry(TDorv_BuildShip& B) {
  const int32_t page = SelectedPage(B);
  // With no slot selected the page is 0 and ShownEntry keeps its value.
  if (page >= 1 && page <= TDorv_BuildShip::Pages) B.ShownEntry = B.CurrentEntry[size_t(page)];
}

}  // namespace

// Moves the visible stock pages back by one. The arrow is hidden by the click that finds no page
// left, not by the step that reaches the first, and a step either way shows the opposite arrow.
// The other scroll methods work alike, and all of them wait while something is dragged.
void TDorv_BuildStock::PageLeft() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  if (BuildShip->FirstPage < 2) return FPageLeftButton->SetVisible(false);
  FPageRightButton->SetVisible(true);
  BuildShip->ReloadStockSlots(--BuildShip->FirstPage);
  // The selection stays on its slot while the page under it changes, so the shown entry must be
  // read again after the step.
  ShowSelectedEntry(*BuildShip);
}

void TDorv_BuildStock::PageRight() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  // The last start is Pages - StockSlots + 1, which puts the final page in the final slot.
  if (BuildShip->FirstPage > TDorv_BuildShip::Pages - TDorv_BuildShip::StockSlots)
    return FPageRightButton->SetVisible(false);
  FPageLeftButton->SetVisible(true);
  BuildShip->ReloadStockSlots(++BuildShip->FirstPage);
  ShowSelectedEntry(*BuildShip);
}

void TDorv_BuildStock::PreviousEntry() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  TDorv_BuildShip& b = *BuildShip;
  const int32_t page = SelectedPage(b);
  if (page < 1 || page > TDorv_BuildShip::Pages) return;
  // A reference, so the step is stored and each page remembers its own entry.
  uint8_t& entry = b.CurrentEntry[size_t(page)];
  // Entries count from 1, so 1 is the first and cannot go lower.
  if (entry < 2) {
    FPreviousButton->SetVisible(false);
  } else {
    FNextButton->SetVisible(true);
    --entry;
    b.LoadPicture(b.FStockPics[b.SelectedSlot], b.Stock[size_t(page)][entry].Picture);
  }
  b.ShownEntry = entry;
}

void TDorv_BuildStock::NextEntry() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  TDorv_BuildShip& b = *BuildShip;
  const int32_t page = SelectedPage(b);
  if (page < 1 || page > TDorv_BuildShip::Pages) return;
  uint8_t& entry = b.CurrentEntry[size_t(page)];
  // The bound is tested before entry + 1 is read. Entries are taken to be filled without gaps: the
  // first one not filled ends the list.
  if (entry < TDorv_BuildShip::PageEntries && b.Stock[size_t(page)][size_t(entry) + 1].Filled == 1) {
    FPreviousButton->SetVisible(true);
    ++entry;
    b.LoadPicture(b.FStockPics[b.SelectedSlot], b.Stock[size_t(page)][entry].Picture);
  } else {
    FNextButton->SetVisible(false);
  }
  b.ShownEntry = entry;
}

void TDorv_BuildStock::UpperRowLeft() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  // The upper row starts at position 13, so 14 is the lowest start that can still move left.
  if (BuildShip->UpperFirst < 14) return FUpperLeftButton->SetVisible(false);
  FUpperRightButton->SetVisible(true);
  BuildShip->ReloadUpperRow(--BuildShip->UpperFirst);
}

void TDorv_BuildStock::UpperRowRight() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  TDorv_BuildShip& b = *BuildShip;
  // Looks at the position that would come into view: from start 13 that is 18. It must be flagged
  // as part of the ship. The start stops at 23.
  if (b.UpperFirst < 23 && b.Positions[size_t(b.UpperFirst) + 5].Flag == 1) {
    FUpperLeftButton->SetVisible(true);
    b.ReloadUpperRow(++b.UpperFirst);
  } else {
    FUpperRightButton->SetVisible(false);
  }
}

void TDorv_BuildStock::LowerRowLeft() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  // The lower row starts at position 28.
  if (BuildShip->LowerFirst < 29) return FLowerLeftButton->SetVisible(false);
  FLowerRightButton->SetVisible(true);
  BuildShip->ReloadLowerRow(--BuildShip->LowerFirst);
}

void TDorv_BuildStock::LowerRowRight() {
  if (!BuildShip || BuildShip->Drag != 0) return;
  TDorv_BuildShip& b = *BuildShip;
  // This row is one shorter than the upper, so the position coming into view is 4 ahead: from
  // start 28 it is 32.
  if (b.LowerFirst < 39 && b.Positions[size_t(b.LowerFirst) + 4].Flag == 1) {
    FLowerLeftButton->SetVisible(true);
    b.ReloadLowerRow(++b.LowerFirst);
  } else {
    FLowerRightButton->SetVisible(false);
  }
}

// Focusing and closing the making window can show these arrows again, so this has to run after
// them.
void TDorv_BuildStock::HideLowerRowOfSmallShip() {
  if (!BuildShip || BuildShip->ShipKind != 1) return;
  FLowerLeftButton->SetVisible(false);
  FLowerRightButton->SetVisible(false);
}

void TDorv_BuildStock::SendBuilderDone(int32_t Slot) {
  // The two bytes are the ship's slot and the builder's slot.
  if (BuildShip && MsgSender)
    MsgSender->SendShipCommand(4, std::string{char(BuildShip->ShipSlot), char(Slot)});
}

// Advances and draws the running bars. A full bar reports its slot, resets the builder's picture
// and is freed in the same pass, so it is reported once.
void TDorv_BuildStock::UpdateTimeBars() {
  for (int32_t n = 1; n <= TDorv_BuildShip::BuilderSlots; ++n) {
    TDorv_TimeBar* bar = TimeBars[size_t(n)].get();
    if (!bar) continue;
    bar->Update();
    bar->Draw();
    if (!bar->Full) continue;
    if (BuildShip) {
      const Twb_Man* own = OwnMan();
      // The empty test keeps a slot without a maker from matching a man whose name is empty.
      const bool maker = own && !BuildShip->Builders[size_t(n)].Maker.empty() &&
                         BuildShip->Builders[size_t(n)].Maker == own->GetName();
      // Being captain or maker is enough to report. For other players the picture and bar are just
      // cleared.
      if (BuildShip->IsCaptain() || maker) SendBuilderDone(n);
      BuildShip->ResetBuilderAnimation(n);
      // Frees the player for the next part, as OnMakeClick refuses while this is not 0.
      if (BuildShip->OwnMakingSlot == n) BuildShip->OwnMakingSlot = 0;
    }
    TimeBars[size_t(n)].reset();
  }
}

void TDorv_BuildStock::Paint() {
  if (!BuildShip) return;
  const TDorv_BuildShip& b = *BuildShip;
  // The making window hides the chat input, and its background and the ship kind go with it.
  if (FChatInput->FVisible) {
    DrawMenuPicture(FChatBack, FLeft + 152, FTop + 10, true);
    if (b.ShipKind >= 1 && b.ShipKind <= 8) {
      const std::string& kind = GB(ShipTypeNames[b.ShipKind - 1]);
      // Centres the kind in 112 pixels at 8 a byte: 8 bytes start at 142 + (112 - 64) / 2 = 166.
      DrawControlText(0, 142 + (112 - 8 * int32_t(kind.size())) / 2, 342, 0, 21, 0, 300, 20, kind, true);
    }
  }
  DrawControlText(0, 75 + (138 - 8 * int32_t(b.ShipName.size())) / 2, 19, 0, Yellow, 0, 300, 20, b.ShipName, true);
  // Bars move on from here, so they advance with the painting and not by a timer of their own.
  UpdateTimeBars();
  for (int32_t n = 1; n <= TDorv_BuildShip::BuilderSlots; ++n)
    if (b.Builders[size_t(n)].Filled == 1)
      DrawControlText(0, 730, 43 + 105 * n, 0, 0xFFFF, 1344, 128, 16, b.Builders[size_t(n)].Maker, false);
}

// Builds the hint from top to bottom. An empty string stands for a blank row, which DrawPartHint
// skips but still leaves room for.
std::vector<std::string> TDorv_BuildStock::PartHintLines(const TShipPartRecord& Part) {
  std::vector<std::string> lines{Part.Name, GB("耐久度：") + std::to_string(Part.Durability)};
  // A code the part table lacks has neither capacity nor power; its range
  // or defence still follows from the code.
  const TShipItemRecord* item = ItemOf(Part.Code);
  const int32_t capacity = item ? item->Capacity : 0, power = item ? item->Power : 0;
  if (capacity != 0) lines.push_back(GB("置入量：") + std::to_string(capacity));
  // The power line keeps its place when there is none.
  lines.push_back(power != 0 ? GB("影响动力：") + std::to_string(power) : std::string());
  const uint16_t c = Part.Code;
  if (c == 20) lines.push_back(GB("射程：长程"));
  if (c == 21 || c == 22) lines.push_back(GB("射程：中程"));
  if (c == 23 || c == 24) lines.push_back(GB("射程：短程"));
  // Ship part codes 40-44 defend against the shells of supply kinds 3-7.
  if (c >= 40 && c <= 44) lines.push_back(GB("防御：") + GB(SeaSupplyNames[c - 37 - 1]));
  // Supply kinds count from 1 and the names from 0: code 40 gives index 2, kind 3, and code 44
  // gives index 6, kind 7. Code 45 covers both of these.
  if (c == 45) lines.push_back(GB("防御：") + GB(SeaSupplyNames[2]) + "," + GB(SeaSupplyNames[6]));
  return lines;
}

// Returns the y below the last line, where DrawStockHint puts the entry number.
int32_t TDorv_BuildStock::DrawPartHint(const TShipPartRecord& Part, int32_t X, int32_t Y) {
  for (const std::string& line : PartHintLines(Part)) {
    if (!line.empty()) HintLine(X, Y, line);
    Y += 20;
  }
  return Y;
}

void TDorv_BuildStock::DrawStockHint(int32_t Slot, int32_t X, int32_t Y) {
  // Relies on the caller having tested BuildShip, as PaintAndHitTest does.
  const TDorv_BuildShip& b = *BuildShip;
  const int32_t page = b.FirstPage + Slot - 1;
  if (page < 1 || page > TDorv_BuildShip::Pages) return;
  const TShipPartRecord& e = b.Stock[size_t(page)][b.CurrentEntry[size_t(page)]];
  if (e.Filled != 1) return;
  const int32_t next = DrawPartHint(e, X, Y);
  // ShownEntry belongs to the selected slot, so other slots get no number.
  if (Slot == b.SelectedSlot)
    DrawControlText(0, X, next, 0, HintFont, 1344, 24, 16, std::to_string(b.ShownEntry), false);
}

void TDorv_BuildStock::DrawPositionHint(int32_t Rect, int32_t X, int32_t Y) {
  // The rectangle is a place on screen; which position it shows depends on how the rows are
  // scrolled.
  const int32_t p = BuildShip->ShownPosition(Rect);
  // Tested before the range check, so the cabin gets its hint whatever its number is.
  if (p == TDorv_BuildShip::CabinPosition) return HintLine(X, Y, GB("舰长室"));
  if (p < 1 || p > TDorv_BuildShip::PositionCount) return;
  const TShipPartRecord& pos = BuildShip->Positions[size_t(p)];
  if (pos.Filled == 1) DrawPartHint(pos, X, Y);
}

// Later drawing covers earlier: panel, selection, child controls, hints, and last the frames of a
// drag.
void TDorv_BuildStock::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible || !BuildShip) return;
  Paint();
  TDorv_BuildShip& b = *BuildShip;
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  if (TDorv_BuildShip::InDiscardArea(mx, my)) {
    // The discard picture needs a drag in progress, while the caption appears whenever the mouse
    // is over the area.
    if (b.Drag != 0) DrawMenuPicture(FDiscardPicture, FLeft + 716, FTop + 60, true);
    DrawControlText(0, 748, 564, 0, Yellow, TipBack, 100, 20, GB("丢弃"), false);
  }
  if (b.SelectedSlot >= 1 && b.SelectedSlot <= TDorv_BuildShip::StockSlots) {
    // Slots count from 1, the rectangles from 0.
    const TPoint r = TDorv_BuildShip::StockRects[b.SelectedSlot - 1];
    DrawMenuPicture(FSelectPicture, r.X, r.Y, true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  // Hints would get in the way of a drag or the making window. Builder slots are tried first, then
  // stock, then hull, and one hint at most is drawn.
  if (!b.MakingOpen && b.Drag == 0) {
    const int32_t h = TDorv_BuildShip::HitTest(TDorv_BuildShip::BuilderRects, TDorv_BuildShip::BuilderSlots, mx, my);
    const int32_t s = TDorv_BuildShip::HitTest(TDorv_BuildShip::StockRects, TDorv_BuildShip::StockSlots, mx, my);
    const int32_t r = TDorv_BuildShip::HitTest(TDorv_BuildShip::PositionRects, TDorv_BuildShip::HullRects, mx, my);
    if (h > 0) {
      const TShipPartRecord& slot = b.Builders[size_t(h)];
      // Ends at the mouse instead of starting there, because the builder slots lie near the right
      // edge: an 8 byte name begins 64 pixels to the left.
      HintLine(mx - 8 * int32_t(slot.Name.size()), my - 20, slot.Name);
      // A builder slot is framed while it is free, whereas stock and hull places are framed when
      // they hold a part.
      if (slot.Filled != 1) {
        const TPoint p = TDorv_BuildShip::BuilderRects[h - 1];
        DrawMenuPicture(FHoverPicture, p.X, p.Y, true);
      }
    } else if (s > 0) {
      const int32_t page = b.FirstPage + s - 1;
      if (page <= TDorv_BuildShip::Pages && b.Stock[size_t(page)][b.CurrentEntry[size_t(page)]].Filled == 1) {
        const TPoint p = TDorv_BuildShip::StockRects[s - 1];
        DrawMenuPicture(FHoverPicture, p.X, p.Y, true);
      }
      DrawStockHint(s, mx + 15, my - 40);
    } else if (r > 0) {
      const int32_t p = b.ShownPosition(r);
      if (p >= 1 && p <= TDorv_BuildShip::PositionCount && b.Positions[size_t(p)].Filled == 1) {
        const TPoint q = TDorv_BuildShip::PositionRects[r - 1];
        DrawMenuPicture(FHoverPicture, q.X, q.Y, true);
      }
      DrawPositionHint(r, mx + 15, my - 40);
    }
  }
  // These areas are relative to the panel and cover the entry and page arrows.
  const struct {
    TRect Area;
    const char* Text;
  } tips[] = {{{62, 72, 72, 83}, "快键 按「↑」"},
              {{62, 89, 72, 100}, "快键 按「↓」"},
              {{23, 74, 51, 108}, "快键 按「←」"},
              {{658, 74, 686, 108}, "快键 按「→」"}};
  for (const auto& tip : tips) {
    // The mouse is in screen coordinates, so the panel's corner is taken off before comparing.
    const int32_t x = mx - FLeft, y = my - FTop;
    if (x >= tip.Area.Left && x < tip.Area.Right && y >= tip.Area.Top && y < tip.Area.Bottom)
      DrawControlText(0, mx + 15, my, 0, Yellow, TipBack, 200, 20, GB(tip.Text), false);
  }
  if (b.Drag > 0) {
    // Drag values from 101 up mean hull rectangles: 101 is index 0. The minimum keeps a larger
    // value inside the array.
    if (b.Drag >= 101) {
      const TPoint q = TDorv_BuildShip::PositionRects[std::min(b.Drag - 101, TDorv_BuildShip::HullRects - 1)];
      DrawMenuPicture(FSelectPicture, q.X, q.Y, true);
    }
    // Set back by 30 both ways so the frame surrounds the mouse.
    DrawMenuPicture(FHoverPicture, mx - 30, my - 30, true);
  }
}

void TDorv_BuildStock::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (BuildShip) BuildShip->BeginDrag(X, Y);
}

// --- The making window ------------------------------------------------------------

TDorv_DoShipItem::TDorv_DoShipItem() {
  SetBounds(200, 25, 399, 507);
  const bool simplified = IsSimplifiedChinese(false);
  FHireButton = PictureButton(this, 115, 387, 64, 28, simplified ? "seaf34s" : "seaf34");
  FHireButton->OnClick = [this](int32_t) { OnHireClick(); };
  FMakeButton = PictureButton(this, 225, 387, 64, 28, simplified ? "seaf35s" : "seaf35");
  FMakeButton->OnClick = [this](int32_t) { OnMakeClick(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("seaf20");
  FCloseButton->SetBounds(317, 5, 23, 23);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FListUp = PictureButton(this, 51, 423, 39, 37, "seaf15");
  FListUp->OnClick = [this](int32_t) { PageUp(); };
  FListDown = PictureButton(this, 310, 423, 39, 37, "seaf16");
  FListDown->OnClick = [this](int32_t) { PageDown(); };
}

// Copies the usable records, leaving out code 0, code 66 and parts with no durability. An empty
// list makes LastIndex -1, so the loops do not run and no choice passes its range test.
void TDorv_DoShipItem::FillList() {
  Parts.clear();
  if (BuildShip)
    for (const TShipItemRecord& r : BuildShip->ShipItems)
      if (r.Code != 0 && r.Code != 66 && r.NewDurability != 0) Parts.push_back(r);
  LastIndex = int32_t(Parts.size()) - 1;
}

void TDorv_DoShipItem::Open() {
  FillList();
  if (BuildStock) {
    // Close shows these four controls again, so the two lists must stay in step.
    BuildStock->FChannelButton->SetVisible(false);
    BuildStock->FChatInput->SetVisible(false);
    BuildStock->FUpperRightButton->SetVisible(false);
    BuildStock->FLowerRightButton->SetVisible(false);
  }
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_DoShipItem::Close() {
  if (BuildShip) {
    // The hover hints and the finish button wait for this to be cleared.
    BuildShip->MakingOpen = false;
    BuildShip->FMakingPicture.reset();
  }
  if (BuildStock) {
    BuildStock->FChannelButton->SetVisible(true);
    BuildStock->FChatInput->SetVisible(true);
    BuildStock->FUpperRightButton->SetVisible(true);
    BuildStock->FLowerRightButton->SetVisible(true);
    // Must follow the lines above, which have just shown an arrow that a ship of kind 1 does not
    // use.
    BuildStock->HideLowerRowOfSmallShip();
  }
  if (MenuHandler) {
    // The hire's name and salary inputs may have taken the modal state.
    if (MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
    // Closed by its own buttons: unlinked now, freed at the flush.
    MenuHandler->DisposeForm(DoShipItem.get() == this ? DoShipItem.release() : this);
  } else if (DoShipItem.get() == this) {
    DoShipItem.reset();
  }
}

void TDorv_DoShipItem::PageUp() {
  // Moves by whole pages, since painting and clicks place part i on line i % Rows.
  if (TopRow >= 1) TopRow -= Rows;
}

void TDorv_DoShipItem::PageDown() {
  // Turns the page if a part follows the last visible line. When LastIndex is that very line, the
  // page stays.
  if (TopRow + Rows - 1 < LastIndex) TopRow += Rows;
}

// Gives line R in screen coordinates, 22 pixels apart. The width follows the name at 8 pixels a
// byte, so 10 bytes can be clicked over 80 pixels. Painting uses the same rectangle, so what
// lights up is what a click hits.
TRect TDorv_DoShipItem::RowRect(int32_t R, int32_t Bytes) const {
  const int32_t top = FTop + 80 + 22 * R;
  return TRect{FLeft + 55, top, FLeft + 55 + 8 * Bytes, top + 16};
}

void TDorv_DoShipItem::MouseDown(uint8_t, int32_t X, int32_t Y) {
  for (int32_t i = TopRow; i <= std::min(TopRow + Rows - 1, LastIndex); ++i) {
    const TRect r = RowRect(i % Rows, int32_t(Parts[size_t(i)].Name.size()));
    if (X < r.Left || X >= r.Right || Y < r.Top || Y >= r.Bottom) continue;
    Chosen = i;
    std::string digits = std::to_string(Parts[size_t(i)].Code);
    // Picture names have three digits: code 7 becomes "m007" and 21 becomes "m021". The padding
    // takes a code of at most three digits for granted.
    if (BuildShip) BuildShip->LoadMakingPicture("m" + std::string(3 - digits.size(), '0') + digits);
    return;
  }
}

void TDorv_DoShipItem::Paint() {
  if (Chosen < 0 || Chosen > LastIndex) return;
  const TShipItemRecord& part = Parts[size_t(Chosen)];
  const auto label = [this](int32_t Y, const char* Text) {
    DrawControlText(0, FLeft + 160, Y, 0, 2016, 0, 96, 18, GB(Text), true);
  };
  const auto value = [](int32_t X, int32_t Y, const std::string& Text) {
    DrawControlText(0, X, Y, 0, 0xFFFF, 0, 160, 18, Text, true);
  };
  label(FTop + 208, "耐久度：");
  value(FLeft + 224, FTop + 208, std::to_string(part.NewDurability));
  label(FTop + 228, "需要材料：");
  // The running offset of the next row. Two materials use 228 and 248, so the skills begin at 268.
  int32_t o = 0;
  for (int k = 0; k < 5; ++k) {
    // An unused place in the list is skipped without leaving a blank row.
    if (part.MaterialItem[k] == 0) continue;
    value(FLeft + 240, FTop + 228 + o, ItemName(part.MaterialItem[k]) + "x" + std::to_string(part.MaterialCount[k]));
    o += 20;
  }
  // A part without materials keeps the materials row to itself, so the
  // next label never lands on it.
  if (o == 0) o = 20;
  // The first skill decides whether the block is shown at all.
  if (part.LifeSkill[0] != 0) {
    label(FTop + 228 + o, "需要技能：");
    for (int k = 0; k < 3; ++k) {
      // Skills are stored from 1 with 0 for none, so 1 is taken off for the name.
      const uint8_t n = part.LifeSkill[k];
      if (n == 0) continue;
      value(FLeft + 240, FTop + 228 + o,
            LifeSkillName(n - 1) + " " + std::to_string(part.LifeSkillLevel[k]) + GB(" 级"));
      o += 20;
    }
  }
  if (part.Power != 0) {
    label(FTop + 228 + o, "影响动力：");
    value(FLeft + 240, FTop + 228 + o, std::to_string(part.Power));
    o += 20;
  }
  if (part.Capacity != 0) {
    label(FTop + 228 + o, "置入量：");
    value(FLeft + 224, FTop + 228 + o, std::to_string(part.Capacity));
  }
}

void TDorv_DoShipItem::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  for (int32_t i = TopRow; i <= std::min(TopRow + Rows - 1, LastIndex); ++i) {
    const std::string& name = Parts[size_t(i)].Name;
    const TRect r = RowRect(i % Rows, int32_t(name.size()));
    const bool over = Handler.FMouseX >= r.Left && Handler.FMouseX < r.Right && Handler.FMouseY >= r.Top &&
                      Handler.FMouseY < r.Bottom;
    DrawControlText(0, r.Left, r.Top, 0, over || i == Chosen ? 2047 : Yellow, over || i == Chosen ? 31 : 0, 160, 18,
                    name, !(over || i == Chosen));
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// Orders the chosen part for the player, who can make one part at a time. If the conditions are
// not met, the window stays open for another choice.
void TDorv_DoShipItem::OnMakeClick() {
  if (Chosen < 0 || Chosen > LastIndex || !BuildShip || BuildShip->OwnMakingSlot != 0) return;
  const TShipItemRecord& part = Parts[size_t(Chosen)];
  if (!BuildShip->CheckMakeConditions(part.Code)) return;
  // Ten bytes: the maker's id in four, the ship's slot, the part's code, and four for the salary,
  // which is zero for one's own work. OnHireSalary sends the same layout.
  std::string payload = IntToLEBytes4(PanelOwnId());
  payload += char(BuildShip->ShipSlot);
  payload += char(part.Code);
  payload += std::string(4, '\0');
  if (MsgSender) MsgSender->SendShipCommand(2, payload);
  // Comes last because part refers to this window's own list.
  Close();
}

// Starts a chain of two questions: the name goes to OnHireName, which asks for the salary, and
// that goes to OnHireSalary, which sends the order. Nothing is sent before the last answer.
void TDorv_DoShipItem::OnHireClick() {
  if (Chosen < 0 || Chosen > LastIndex) return;
  if (!wb_Mans || wb_Mans->CollectIdsInView().empty()) return PanelNotice(GB("码头附近无人可邀请"));
  // A name input that is already open is left as it is, with its own callback.
  if (Dorv_TextInputForm) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(3);
  if (MenuHandler) MenuHandler->AddForm(Dorv_TextInputForm.get());
  std::string prompt = GB("请选择要帮你做「") + Parts[size_t(Chosen)].Name + GB("」物件的人？");
  // The part's name varies in length, so the finished prompt is cut to 48 bytes.
  CutGbText(prompt, 48);
  Dorv_TextInputForm->ShowInput(
      prompt, [this](bool OK, const std::string& Text) { OnHireName(OK, Text); }, TDialogOwner(*this));
}

void TDorv_DoShipItem::OnHireName(bool OK, const std::string& Text) {
  if (!OK || Text.empty() || !TextInputForm) return;
  // Kept in a member because the salary arrives in a later call that brings just the number.
  HireName = Text;
  TextInputForm->ShowNumberInput(GB("请输入你愿意付给") + Text + GB("多少薪水？"), 0,
                                 [this](bool Answer, int32_t Value) { OnHireSalary(Answer, Value); },
                                 TDialogOwner(*this));
}

void TDorv_DoShipItem::OnHireSalary(bool OK, int32_t Value) {
  // Tested before OK, so a negative value closes the making window even with a cancel. A cancel
  // with any other value leaves it open.
  if (Value < 0) return Close();
  if (!OK || !BuildShip || Chosen < 0 || Chosen > LastIndex) return;
  const Twb_Player* player =
      PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(HireName)) : nullptr;
  // The player is looked up after the salary is known and may have left by then; in that case
  // nothing is sent and the window stays.
  if (!player) return;
  std::string payload = IntToLEBytes4(player->FId);
  payload += char(BuildShip->ShipSlot);
  payload += char(Parts[size_t(Chosen)].Code);
  // The salary goes low byte first: 500 is sent as F4 01 00 00.
  payload += IntToLEBytes4(Value);
  if (MsgSender) MsgSender->SendShipCommand(2, payload);
  Close();
}
