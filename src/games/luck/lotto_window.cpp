/*
 * Runs the lotto number window and its ball pop-up, from choosing numbers to previewing a wheel
 * and sending the order. Pressing a slot stores its tag in FClickedSlot and shows the pop-up; the
 * chosen ball comes back through SetSlotNumber, which edits FNumbers1 or FNumbers2 by mode.
 * ExpandClick lists the groups of those numbers, either directly on the main thread or through a
 * worker whose queue is emptied a share at a time while the window is painted. BuyClick sends the
 * numbers themselves, not the preview. SetMode resets the slots and lists without ending a worker,
 * so a running expansion must be stopped before it.
 */
#include "games/luck/lotto_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "engine/CommonUtils.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/system_info.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/b_combo.h"
#include "ui/b_listbox.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

// Both are null until Open has run, so code that reaches from one window into the other checks the
// pointer first.
std::unique_ptr<TB_SelectNumForm> B_SelectNumForm;
std::unique_ptr<TB_SelectNumPop> B_SelectNumPop;

namespace {

constexpr int32_t BallWidth = 25, BallHeight = 24;
constexpr int32_t ButtonWidth = 86, ButtonHeight = 30;
constexpr int32_t CloseCursor = 9;
// The tabs by mode: own pick, computer pick, full, smart, combination.
constexpr int32_t TabX[5] = {460, 351, 133, 24, 242};
const char* const TabText[5] = {"自选号码", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};
// Mode 4's group-1 slots: their first row and the step between rows.
constexpr int32_t Group1Top = 130, GroupRowStep = 27;
// Three rows of seven. Both groups of mode 4 stop here, although 49 controls exist for each of
// them.
constexpr size_t GroupCapacity = 21;
// What one preview row holds: the row record and its text's own block.
constexpr uint64_t PreviewRowBytes = sizeof(TB_ListRow) + 32;
// Longer expansions go to the worker: from 1000 groups, the smart wheel
// from 1001.
constexpr uint64_t MainThreadGroups = 1000;

// The balls lie side by side in one picture and cell 0 is the blank one, so ball 7 is cut from x
// 175 to 200.
TRect BallRect(int32_t Number) { return TRect{BallWidth * Number, 0, BallWidth * Number + BallWidth, BallHeight}; }

// The button picture of the display setting: the name with "s" for
// simplified characters.
int32_t ButtonPicture(const std::string& Name) {
  return MenuPictureNumber(IsSimplifiedChinese(false) ? Name + "s" : Name);
}

// Numbers zero-filled to Size bytes.
std::string Padded(const std::vector<uint8_t>& Numbers, size_t Size) {
  // Entries beyond Size are dropped. A 0 can stand for an unused place because the balls start at
  // 1.
  std::string bytes(Size, '\0');
  for (size_t i = 0; i < Numbers.size() && i < Size; ++i) bytes[i] = char(Numbers[i]);
  return bytes;
}

Twb_Label* AddLabel(Twb_GrBasic* Window, int32_t X, int32_t Y, const char* Text) {
  auto* label = new Twb_Label(Window);
  label->SetPosition(X, Y);
  label->SetCaption(GB(Text));
  return label;
}

}  // namespace

// Makes the controls of all five modes once; changing the mode later only moves, shows and hides
// them. SetMode comes last because it touches the tabs, labels, buttons and slots, which must
// exist by then.
TB_SelectNumForm::TB_SelectNumForm() {
  SetBounds(Left, Top, Width, Height);
  FPicture = MenuPictureNumber("lote06");
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(545, 9, 16, 16);
  FCloseButton->FCursor = CloseCursor;
  FCloseButton->OnClick = [this](int32_t) { CloseClick(); };
  const int32_t tabs = MenuPictureNumber("lote01");
  for (uint8_t mode = 0; mode < 5; ++mode) {
    TB_Image* tab = FTabs[mode] = new TB_Image(this);
    tab->FPicture = tabs;
    // The tag carries the mode, so one handler serves the five tabs.
    tab->FTag = mode;
    tab->SetBounds(TabX[mode], 25, ButtonWidth, ButtonHeight);
    tab->SetText(GB(TabText[mode]));
    tab->OnMouseDown = [this](int32_t Tag) { TabClick(uint8_t(Tag)); };
  }
  FSelectAllLabel = new TB_Label(this);
  FSelectAllLabel->SetPosition(20, 300);
  FSelectAllLabel->SetCaption(GB("全部"));
  // Pressable over its whole 80 x 20, not only over its two characters.
  FSelectAllLabel->SetAutoSize(false);
  FSelectAllLabel->SetBounds(20, 300, 80, 20);
  FSelectAllLabel->OnClick = [this](int32_t, int32_t) { SelectAllClick(); };
  AddLabel(this, 15, 405, "总组数");
  FCountLabel = AddLabel(this, 70, 405, "0");
  AddLabel(this, 200, 405, "总金额");
  FAmountLabel = AddLabel(this, 255, 405, "0");
  FPriorityLabel = AddLabel(this, 20, 75, "优先使用号码");
  FExcludedLabel = AddLabel(this, 20, 135, "不使用号码");
  FGroup1Label = AddLabel(this, 20, 110, "第一组号码");
  FGroup2Label = AddLabel(this, 20, 160, "第二组号码");
  FUseCountLabel = AddLabel(this, 15, 75, "第一组使用数");
  FPreview = new TB_ListBox(this);
  FPreview->MoveTo(280, 75);
  FUseCombo = new TB_ComboBox(this);
  FUseCombo->MoveBy(120, 70);
  for (const char* choice : {"1", "2", "3", "4", "5"}) FUseCombo->AddItem(choice);
  FUseCombo->SetText("1");
  // The handler copies Action, so it stays valid after this lambda and the constructor are gone.
  auto button = [this](const char* Picture, int32_t X, int32_t Y, void (TB_SelectNumForm::*Action)()) {
    auto* b = new Twb_Button(this);
    b->FPicture = ButtonPicture(Picture);
    b->SetBounds(X, Y, ButtonWidth, ButtonHeight);
    b->OnClick = [this, Action](int32_t) { (this->*Action)(); };
    return b;
  };
  // Expand and stop lie on the same spot. SetMode, StartWorker, StopClick and TakeExpandedGroups
  // keep at most one of them visible.
  FExpandButton = button("lote15", 28, 354, &TB_SelectNumForm::ExpandClick);
  FStopButton = button("lote14", 28, 354, &TB_SelectNumForm::StopClick);
  FClearButton = button("lote13", 177, 354, &TB_SelectNumForm::ClearClick);
  FBuyButton = button("lote16", 436, 400, &TB_SelectNumForm::BuyClick);
  const int32_t balls = MenuPictureNumber("lote_k1");
  // All three slot lists share SlotClick; the tag range later tells which list was pressed. The
  // bounds here are placeholders until LayOutSlots places the slot.
  auto slot = [this, balls](int32_t Tag) {
    auto* s = new TB_Image(this);
    s->FPicture = balls;
    s->FTag = Tag;
    s->SetBounds(0, 0, BallWidth, BallHeight);
    s->OnMouseDown = [this](int32_t T) { SlotClick(T); };
    return s;
  };
  for (int32_t i = 0; i < SlotsA; ++i) FSlotsA[i] = slot(i);
  for (int32_t i = 0; i < SlotsB; ++i) FSlotsB[i] = slot(FirstB + i);
  for (int32_t i = 0; i < SlotsP; ++i) FSlotsP[i] = slot(FirstP + i);
  SetVisible(false);
  SetMode(0);
}

// The worker fills FQueue, which is declared after FWorker and therefore destroyed before it.
// Ending the worker here keeps it from using a queue that is already gone.
TB_SelectNumForm::~TB_SelectNumForm() { StopExpansion(); }

void TB_SelectNumForm::Open() {
  if (B_SelectNumForm) return;
  B_SelectNumForm = std::make_unique<TB_SelectNumForm>();
  // The window manager gets a plain pointer; the global unique_ptr remains the owner.
  if (MenuHandler) MenuHandler->AddForm(B_SelectNumForm.get());
  TB_SelectNumPop::Open();
}

namespace {

// Shown and hidden through the window manager, which lets go of the focus
// and the hover inside a window it hides; a hide still queued is dropped.
void ShowRegistered(Twb_Form& Window) {
  if (!MenuHandler || !MenuHandler->IsRegistered(&Window)) return Window.SetVisible(true);
  MenuHandler->CancelHide(&Window);
  MenuHandler->SetFormVisible(&Window, true);
  MenuHandler->FocusControl(&Window);
  MenuHandler->SetModal(true, &Window);
}

}  // namespace

void HideRegistered(Twb_Form& Window, bool Deferred) {
  if (!MenuHandler || !MenuHandler->IsRegistered(&Window)) return Window.SetVisible(false);
  if (Deferred)
    MenuHandler->HideForm(&Window);
  else
    MenuHandler->SetFormVisible(&Window, false);
}

bool WindowUp(const Twb_Form& Window) {
  if (!Window.FVisible) return false;
  if (!MenuHandler) return true;
  // A deferred hide leaves FVisible true until the flush, so the queue has to be searched as well.
  const std::vector<Twb_GrBasic*>& hides = MenuHandler->FHideQueue;
  return std::find(hides.begin(), hides.end(), &Window) == hides.end();
}

void TB_SelectNumForm::Show() {
  ShowRegistered(*this);
  SetMode(0);
}

void TB_SelectNumForm::Hide() {
  // Leaves the buttons as they are: the next Show goes through SetMode, which hides the stop
  // button.
  StopExpansion();
  // The window made hidden by a lotto message, or closed already, holds no
  // effect: a draw then must not end whatever effect is running.
  if (SceneCtrl && WindowUp(*this)) SceneCtrl->EndEffect();
  // The pop-up first: its hide hands the modal state back to this window.
  if (B_SelectNumPop && B_SelectNumPop->FVisible) B_SelectNumPop->Hide();
  // By now the pop-up's Hide may have made this window modal again, so the check belongs after it.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
  HideRegistered(*this, true);
}

void TB_SelectNumForm::ShowBall(TB_Image& Slot, int32_t Number) { Slot.FSourceRect = BallRect(Number); }

// Lays slots out seven to a row, blank and hidden; the caller then shows those the mode starts
// with. Slot 9 falls in column 2 of the second row, at x 28 + 35 * 2 = 98 and y Top + RowStep.
void TB_SelectNumForm::LayOutSlots(TB_Image* const* Slots, int32_t Count, int32_t Top, int32_t RowStep) {
  for (int32_t i = 0; i < Count; ++i) {
    Slots[i]->SetBounds(28 + 35 * (i % 7), Top + RowStep * (i / 7), BallWidth, BallHeight);
    ShowBall(*Slots[i], 0);
    Slots[i]->SetVisible(false);
  }
}

// Puts the window in the starting state of a mode, also when it is the current one, which is how
// ClearClick empties the slots. It neither stops a worker nor clears the preview rows. With a
// worker still running, the next frames would go on adding rows and overwrite the totals set to 0
// here.
void TB_SelectNumForm::SetMode(uint8_t Mode) {
  FMode = Mode;
  FNumbers1.clear();
  FNumbers2.clear();
  // The tab picture holds the plain look in its left half and the selected look in its right half.
  // All tabs are set plain before the one of the mode is marked.
  for (TB_Image* tab : FTabs) tab->FSourceRect = TRect{0, 0, ButtonWidth, ButtonHeight};
  if (Mode < 5) FTabs[Mode]->FSourceRect = TRect{ButtonWidth, 0, 2 * ButtonWidth, ButtonHeight};
  FExpandButton->SetVisible(false);
  FStopButton->SetVisible(false);
  FClearButton->SetVisible(true);
  FBuyButton->SetVisible(true);
  ShowTotals(0);
  LayOutSlots(FSlotsA, SlotsA, 80, 34);
  LayOutSlots(FSlotsP, SlotsP, 100, 0);
  FSelectAllLabel->SetVisible(Mode == 2);
  FPriorityLabel->SetVisible(Mode == 3);
  FExcludedLabel->SetVisible(Mode == 3);
  switch (Mode) {
    case 0:
      // Own pick keeps exactly six entries where 0 means an empty slot, so a number stays at its
      // place. In modes 2 to 4 the lists hold chosen numbers only and close up when one is
      // removed.
      FNumbers1.assign(6, 0);
      for (int32_t i = 0; i < 6; ++i) {
        FSlotsA[i]->SetBounds(28 + 35 * i, 80, BallWidth, BallHeight);
        FSlotsA[i]->SetVisible(true);
      }
      break;
    case 1:
      // Computer pick has no slots and nothing to buy here: the count comes from the number
      // dialog.
      FClearButton->SetVisible(false);
      FBuyButton->SetVisible(false);
      break;
    case 2:
      FExpandButton->SetVisible(true);
      // Only the first slot shows; ChooseNumber reveals one more behind each number added.
      FSlotsA[0]->SetVisible(true);
      break;
    case 3:
      FExpandButton->SetVisible(true);
      for (int32_t i = 0; i < SlotsP; ++i) FSlotsP[i]->SetBounds(28 + 35 * i, 100, BallWidth, BallHeight);
      FSlotsP[0]->SetVisible(true);
      // In this mode the A slots hold the excluded numbers and move down to y 160, below the
      // priority row and the second label.
      LayOutSlots(FSlotsA, SlotsA, 160, 34);
      FSlotsA[0]->SetVisible(true);
      break;
    case 4:
      FExpandButton->SetVisible(true);
      LayOutSlots(FSlotsA, SlotsA, Group1Top, GroupRowStep);
      FSlotsA[0]->SetVisible(true);
      // The same height PlaceGroup2 works out for up to six numbers in group 1: 130 + 27 * 0 + 30.
      FGroup2Label->SetPosition(FGroup2Label->FLeft, 160);
      break;
    default: break;
  }
  const bool combination = Mode == 4;
  FUseCombo->SetShown(combination);
  FGroup1Label->SetVisible(combination);
  FGroup2Label->SetVisible(combination);
  FUseCountLabel->SetVisible(combination);
  // Placed from the group 2 label, so this has to follow the switch that may have moved it. With
  // the label at 160 the first row lies at 185.
  LayOutSlots(FSlotsB, SlotsB, FGroup2Label->FTop + 25, GroupRowStep);
  if (combination) FSlotsB[0]->SetVisible(true);
}

// ---------------------------------------------------------------------------
// Slots
// ---------------------------------------------------------------------------

void TB_SelectNumForm::SlotClick(int32_t Tag) {
  // Kept until BallClick reads it, since the pop-up itself does not know which slot it was opened
  // for.
  FClickedSlot = Tag;
  if (!B_SelectNumPop) return;
  B_SelectNumPop->SetBounds(FLeft + 200, FTop + 50, TB_SelectNumPop::Width, TB_SelectNumPop::Height);
  B_SelectNumPop->Show();
}

// Replaces the number at Position or appends it when Position is the free slot behind the list.
// With 5 and 9 chosen, 12 at position 2 gives 5, 9, 12 and reveals slot 3. List is passed by value
// but refers to the window's own vector, so the change lands there.
void TB_SelectNumForm::ChooseNumber(TSlotList List, TSlotList* Other, size_t Position, uint8_t Number) {
  std::vector<uint8_t>& numbers = List.Numbers;
  const auto at = std::find(numbers.begin(), numbers.end(), Number);
  // Choosing the number a slot already shows is no duplicate and goes through.
  if (at != numbers.end() && size_t(at - numbers.begin()) != Position) {
    Notice("这个数字你已经选了");
    return;
  }
  if (Position > numbers.size()) return;  // only the next free slot is shown
  // Appending only makes room; the assignment below then serves both the new and the replaced
  // entry.
  if (Position == numbers.size()) numbers.push_back(Number);
  numbers[Position] = Number;
  ShowBall(*List.Slots[Position], Number);
  if (Position + 1 < List.Capacity) List.Slots[Position + 1]->SetVisible(true);
  if (!Other) return;
  // A number is never priority and excluded at once, nor in both groups.
  const auto there = std::find(Other->Numbers.begin(), Other->Numbers.end(), Number);
  if (there != Other->Numbers.end()) RemoveNumber(*Other, size_t(there - Other->Numbers.begin()));
}

// Shifts the later numbers one place forward. Removing position 0 from 5, 9, 12 shows 9 and 12,
// turns slot 2 blank as the new free slot and hides slot 3, the former one. In a full list there
// is no slot behind to hide. A position at or past the end changes nothing, which covers the blank
// ball on a free slot and an empty list.
void TB_SelectNumForm::RemoveNumber(TSlotList List, size_t Position) {
  std::vector<uint8_t>& numbers = List.Numbers;
  if (Position >= numbers.size()) return;
  const size_t last = numbers.size() - 1;
  for (size_t i = Position; i < last; ++i) {
    numbers[i] = numbers[i + 1];
    ShowBall(*List.Slots[i], numbers[i]);
  }
  if (last + 1 < List.Capacity) List.Slots[last + 1]->SetVisible(false);
  ShowBall(*List.Slots[last], 0);
  numbers.pop_back();
}

// Six numbers put the next free slot 6 in row 0 and the label at 160; a seventh moves the free
// slot to row 1 and the label to 187. With all 21 chosen there is no free slot, and the label
// stays at the 214 that 20 numbers gave it.
void TB_SelectNumForm::PlaceGroup2() {
  if (FNumbers1.size() <= GroupCapacity - 1) {
    const int32_t nextFree = int32_t(FNumbers1.size());
    FGroup2Label->SetPosition(FGroup2Label->FLeft, Group1Top + GroupRowStep * (nextFree / 7) + 30);
  }
  // Hidden slots are left out. One that has just been revealed gets its height here, because
  // SetSlotNumber calls this after every edit in mode 4.
  for (int32_t i = 0; i < SlotsB; ++i)
    if (FSlotsB[i]->FVisible) FSlotsB[i]->FTop = FGroup2Label->FTop + 25 + GroupRowStep * (i / 7);
}

// Turns the pop-up's answer into an edit of the list the tag belongs to in the current mode. Tags
// outside the mode's ranges, such as the initial -1, change nothing.
void TB_SelectNumForm::SetSlotNumber(int32_t Tag, int32_t Number) {
  if (Number < 0 || Number > 49) return;
  const uint8_t n = uint8_t(Number);
  // The same A slots show FNumbers1 in modes 2 and 4 but FNumbers2 in mode 3, so each view pairs a
  // vector with the slots that display it.
  TSlotList a1{FNumbers1, FSlotsA, SlotsA}, a2{FNumbers2, FSlotsA, SlotsA};
  TSlotList p1{FNumbers1, FSlotsP, SlotsP};
  TSlotList g1{FNumbers1, FSlotsA, GroupCapacity}, g2{FNumbers2, FSlotsB, GroupCapacity};
  auto edit = [&](TSlotList List, TSlotList* Other, size_t Position) {
    // In mode 4 tags up to 48 pass the range checks below, but a group ends at 21.
    if (Position >= List.Capacity) return;
    if (n == 0)
      RemoveNumber(List, Position);
    else
      ChooseNumber(List, Other, Position, n);
  };
  switch (FMode) {
    case 0: {
      if (Tag < 0 || Tag > 5) return;
      // Several slots may be empty at once, so 0 is not checked as a duplicate.
      for (int32_t i = 0; i < 6; ++i)
        if (n != 0 && i != Tag && FNumbers1[size_t(i)] == n) return Notice("这个数字你已经选了");
      FNumbers1[size_t(Tag)] = n;
      ShowBall(*FSlotsA[Tag], n);
      return;
    }
    case 2:
      if (Tag >= 0 && Tag < SlotsA) edit(a1, nullptr, size_t(Tag));
      return;
    case 3:
      // The other list goes along so that a number chosen here is taken out of it.
      if (Tag >= 0 && Tag < SlotsA) edit(a2, &p1, size_t(Tag));
      if (Tag >= FirstP && Tag < FirstP + SlotsP) edit(p1, &a2, size_t(Tag - FirstP));
      return;
    case 4:
      if (Tag >= 0 && Tag < SlotsA) edit(g1, &g2, size_t(Tag));
      if (Tag >= FirstB && Tag < FirstB + SlotsB) edit(g2, &g1, size_t(Tag - FirstB));
      PlaceGroup2();
      return;
    default: return;
  }
}

// Fills every slot in ascending order, replacing whatever was chosen. The list is then full, so no
// free slot remains to be revealed.
void TB_SelectNumForm::SelectAllClick() {
  if (FMode != 2) return;
  FNumbers1.clear();
  for (int32_t i = 0; i < SlotsA; ++i) {
    FNumbers1.push_back(uint8_t(i + 1));
    ShowBall(*FSlotsA[i], i + 1);
    FSlotsA[i]->SetVisible(true);
  }
}

// ---------------------------------------------------------------------------
// Expansion
// ---------------------------------------------------------------------------

void TB_SelectNumForm::ShowTotals(uint64_t Count) {
  FCountLabel->SetCaption(std::to_string(Count));
  // Count makes this a 64-bit product. All 49 numbers cost 13983816 * 2000 = 27967632000, far
  // beyond 32 bits.
  FAmountLabel->SetCaption(std::to_string(Count * GroupPrice));
}

void TB_SelectNumForm::AddGroup(const TLottoGroup& Group) {
  FPreview->AddItem(LottoGroupText(Group));
  ShowTotals(uint64_t(FPreview->FCount));
}

// Runs to the end within one call, so the frame waits for it; the callers keep this to at most
// 1000 groups.
void TB_SelectNumForm::AppendGroups(TLottoGroupEnumerator Groups) {
  TLottoGroup group{};
  while (Groups.Next(group)) AddGroup(group);
}

// Takes over expansions too long for one frame. The first limit keeps the row count within the
// int32_t the preview is given, the second compares the estimated size of all rows with the free
// memory. On refusal no worker exists and the expand button stays visible, since the buttons are
// swapped only at the end.
void TB_SelectNumForm::StartWorker(uint8_t Mode, std::vector<uint8_t> Numbers1, std::vector<uint8_t> Numbers2,
                                   uint8_t UseCount, uint64_t Count) {
  StopExpansion();
  // A preview that memory cannot hold ends the expansion here; the labels
  // keep the count and amount.
  if (Count > uint64_t(INT32_MAX) || Count * PreviewRowBytes > CurrentSystemInfo().FreePhysicalMemory()) return;
  FPreview->ClearAndReserve(int32_t(Count));
  FWorker = std::make_unique<TB_AddComposeNums>(FQueue);
  FWorker->FMode = Mode;
  // The worker owns its lists, so slots edited during the run do not change the groups it
  // produces.
  FWorker->FNumbers1 = std::move(Numbers1);
  FWorker->FNumbers2 = std::move(Numbers2);
  FWorker->FUseCount = UseCount;
  // Started last, once everything the worker reads is in place.
  FWorker->Start();
  FExpandButton->SetVisible(false);
  FStopButton->SetVisible(true);
}

// Ends the worker before emptying the queue; the other way round it could add groups again after
// the clearing. The buttons are left to the caller. After an expansion on the main thread there is
// no worker and nothing to do.
void TB_SelectNumForm::StopExpansion() {
  if (!FWorker) return;
  FWorker->Stop();
  FWorker.reset();
  FQueue.Clear();
}

// Called from PaintAndHitTest, so the worker's groups reach the preview only on frames where the
// window is visible. At 4096 a frame, 1768900 groups take at least 432 frames. The worker object
// stays after its last group until StopExpansion removes it.
void TB_SelectNumForm::TakeExpandedGroups() {
  if (!FWorker) return;
  bool finished = false;
  FQueue.Take(FTaken, GroupsPerTick, finished);
  // The rows of the tick, then their count and amount once: the frame
  // shows the same as after each group.
  for (const TLottoGroup& group : FTaken) FPreview->AddItem(LottoGroupText(group));
  if (!FTaken.empty()) ShowTotals(uint64_t(FPreview->FCount));
  if (!finished) return;
  FExpandButton->SetVisible(true);
  FStopButton->SetVisible(false);
}

// Sorts a copy, so the rows ascend while the slots keep the order the player chose. Twelve numbers
// give 924 groups and stay on the main thread; thirteen give 1716 and go to the worker.
void TB_SelectNumForm::ExpandFullWheel(const std::vector<uint8_t>& Numbers) {
  std::vector<uint8_t> sorted = Numbers;
  SortBytes(sorted);
  if (sorted.size() < 6) return;
  // Six numbers make just one group, and AddGroup itself sets the totals to 1.
  if (sorted.size() == 6) return AddGroup(TLottoGroup{sorted[0], sorted[1], sorted[2], sorted[3], sorted[4], sorted[5]});
  const uint64_t count = CountCombinations(uint8_t(sorted.size()), 6);
  ShowTotals(count);
  if (count < MainThreadGroups)
    AppendGroups(WheelGroups(2, sorted, {}, 0));
  else
    StartWorker(2, std::move(sorted), {}, 0, count);
}

std::vector<uint8_t> TB_SelectNumForm::UsableNumbers() const {
  std::vector<uint8_t> usable;
  for (uint8_t n = 1; n <= 49; ++n)
    if (std::find(FNumbers1.begin(), FNumbers1.end(), n) == FNumbers1.end() &&
        std::find(FNumbers2.begin(), FNumbers2.end(), n) == FNumbers2.end())
      usable.push_back(n);
  return usable;
}

// Every group holds all priority numbers and fills up from the usable ones. Two priority and 33
// excluded numbers leave 14 usable, so four more places give C(14,4) = 1001 groups, the first
// count that goes to the worker.
void TB_SelectNumForm::ExpandSmartWheel(const std::vector<uint8_t>& Priority, const std::vector<uint8_t>& Excluded) {
  std::vector<uint8_t> usable;
  for (uint8_t n = 1; n <= 49; ++n)
    if (std::find(Priority.begin(), Priority.end(), n) == Priority.end() &&
        std::find(Excluded.begin(), Excluded.end(), n) == Excluded.end())
      usable.push_back(n);
  std::vector<uint8_t> priority = Priority;
  SortBytes(priority);
  // Keeps 6 minus the size between 1 and 5, so the narrowing cast below cannot wrap.
  if (priority.empty() || priority.size() > 5) return;
  const uint64_t count = CountCombinations(uint8_t(usable.size()), uint8_t(6 - priority.size()));
  ShowTotals(count);
  if (count <= MainThreadGroups)
    AppendGroups(WheelGroups(3, priority, usable, 0));
  else
    StartWorker(3, std::move(priority), std::move(usable), 0, count);
}

// Combines each choice of UseCount numbers from group 1 with each choice of the rest from group 2.
// With 21 numbers in both and a use count of 3 that is 1330 * 1330 = 1768900 groups. The lists are
// not sorted, so rows follow the order of choosing.
void TB_SelectNumForm::ExpandCombinationWheel(const std::vector<uint8_t>& Group1, uint8_t UseCount,
                                              const std::vector<uint8_t>& Group2) {
  if (UseCount < 1 || UseCount > 5) return;
  const uint8_t rest = uint8_t(6 - UseCount);
  if (Group1.size() < UseCount || Group2.size() < rest) return;
  const uint64_t count = CountCombinations(uint8_t(Group1.size()), UseCount) *
                         CountCombinations(uint8_t(Group2.size()), rest);
  ShowTotals(count);
  if (count < MainThreadGroups)
    AppendGroups(WheelGroups(4, Group1, Group2, UseCount));
  else
    StartWorker(4, Group1, Group2, UseCount, count);
}

// ---------------------------------------------------------------------------
// Buttons
// ---------------------------------------------------------------------------

bool TB_SelectNumForm::WheelChecked() {
  // Expanding and buying go through the same checks, so both refuse the same choices. Modes 0 and
  // 1 are no wheels and give false.
  switch (FMode) {
    case 2:
      if (FNumbers1.size() >= 6) return true;
      Notice("数字要六个以上");
      return false;
    case 3:
      // With 36 excluded and five priority numbers, 8 are still usable, more than any group has
      // left to fill.
      if (FNumbers2.size() >= 37) {
        Notice("可用的数字不足六个");
        return false;
      }
      if (FNumbers1.empty()) {
        Notice("至少要选一个优先使用的号码");
        return false;
      }
      return true;
    case 4: {
      const std::string text = FUseCombo->GetText();
      if (FUseCombo->IndexOf(text) < 0) {
        Notice("请选择选项");
        return false;
      }
      if (FNumbers1.empty() || FNumbers2.empty()) {
        Notice("第一、二组号码至少各一个");
        return false;
      }
      if (!IsAllDigits(text) || text.size() > 1 || text[0] < '1' || text[0] > '6') {
        Notice("请选择选项");
        return false;
      }
      // Lowers the use count to what group 1 can supply and shows it in the combo: two numbers
      // with "5" chosen become "2". The check below reads UseCount only after this, so four
      // numbers in group 2 are then enough.
      if (FNumbers1.size() < size_t(text[0] - '0')) FUseCombo->SetText(std::to_string(FNumbers1.size()));
      if (FNumbers2.size() + UseCount() < 6) {
        Notice("可用的数字不足六个");
        return false;
      }
      return true;
    }
    default: return false;
  }
}

// Gives 0 for anything but a single digit, which ExpandCombinationWheel refuses.
uint8_t TB_SelectNumForm::UseCount() const {
  const std::string text = FUseCombo->GetText();
  return IsAllDigits(text) && text.size() == 1 ? uint8_t(text[0] - '0') : 0;
}

// Compares in 64 bits, and money that exactly equals the price is enough. The notice is given
// here, so callers just return.
bool TB_SelectNumForm::MoneyCovers(uint64_t Groups) const {
  if (Groups * GroupPrice <= OwnMoney()) return true;
  Notice("钱不够");
  return false;
}

void TB_SelectNumForm::ExpandClick() {
  // The checks come before anything is stopped or cleared, so a refused click leaves a running
  // expansion and its rows alone.
  if (FMode < 2 || !WheelChecked()) return;
  // A running expansion ends first, so that none of its groups follows the
  // new ones.
  StopClick();
  FPreview->Clear();
  if (FMode == 2) ExpandFullWheel(FNumbers1);
  if (FMode == 3) ExpandSmartWheel(FNumbers1, FNumbers2);
  if (FMode == 4) ExpandCombinationWheel(FNumbers1, UseCount(), FNumbers2);
}

// Orders what the slots hold, whether or not it was expanded. The price is worked out from the
// full number of groups, so a stopped or refused preview does not lower it.
void TB_SelectNumForm::BuyClick() {
  if (FSalesClosed) return Notice("目前尚不能购买");
  switch (FMode) {
    case 0:
      // A 0 is an empty slot of the own pick.
      if (std::find(FNumbers1.begin(), FNumbers1.end(), 0) != FNumbers1.end()) return Notice("请选择六个数字");
      if (!MoneyCovers(1) || !MsgSender) return;
      // Sent in slot order, unsorted.
      return MsgSender->SendLotto15(Padded(FNumbers1, 6));
    case 2:
      if (!WheelChecked() || !MoneyCovers(CountCombinations(uint8_t(FNumbers1.size()), 6)) || !MsgSender) return;
      // Always 49 bytes, with zeros behind the chosen numbers.
      return MsgSender->SendLotto17(Padded(FNumbers1, 49));
    case 3: {
      if (!WheelChecked()) return;
      const std::vector<uint8_t> usable = UsableNumbers();
      if (!MoneyCovers(CountCombinations(uint8_t(usable.size()), uint8_t(6 - FNumbers1.size()))) || !MsgSender)
        return;
      // At most five priority numbers, then the usable ones. At least one number is priority, so
      // no more than 48 can be usable and the field holds them all.
      return MsgSender->SendLotto18(Padded(FNumbers1, 5) + Padded(usable, 48));
    }
    case 4: {
      if (!WheelChecked()) return;
      const uint8_t u = UseCount();
      const uint64_t groups = CountCombinations(uint8_t(FNumbers1.size()), u) *
                              CountCombinations(uint8_t(FNumbers2.size()), uint8_t(6 - u));
      if (!MoneyCovers(groups) || !MsgSender) return;
      // Each group is led by how many of its numbers a ticket uses: a use count of 2 sends 2 and
      // group 1, then 4 and group 2.
      return MsgSender->SendLotto19(std::string(1, char(u)) + Padded(FNumbers1, 48) + char(6 - u) +
                                    Padded(FNumbers2, 48));
    }
    default: return;
  }
}

void TB_SelectNumForm::TabClick(uint8_t Mode) {
  if (Mode > 4) return;
  // The other tabs open even while sales are closed, so wheels can still be previewed; BuyClick
  // then refuses.
  if (Mode != 1) {
    StopExpansion();
    FPreview->Clear();
    return SetMode(Mode);
  }
  // Refused before anything is stopped, so the current mode, its numbers and its preview stay.
  if (FSalesClosed) return Notice("目前尚不能购买");
  StopExpansion();
  FPreview->Clear();
  // The answer arrives later through ComputerPickAnswer. The mode changes right away and stays
  // changed when the dialog is cancelled.
  if (TextInputForm)
    TextInputForm->ShowNumberInput(
        GB("请输入要购买的张数(一张2000元),每一期上限为1000组"), 0,
        [this](bool OK, int32_t Count) { ComputerPickAnswer(OK, Count); }, TDialogOwner(*this));
  SetMode(1);
}

void TB_SelectNumForm::ComputerPickAnswer(bool Confirmed, int32_t Count) {
  if (!Confirmed || Count < 1) return;
  // The request carries the count in two bytes: a larger one would buy its
  // low 16 bits; it is refused rather than sent cut.
  if (Count > 0xFFFF) return;
  if (!MoneyCovers(uint64_t(Count)) || !MsgSender) return;
  MsgSender->SendLotto16(uint16_t(Count));
}

// Empties the slots and sets the totals to 0, while the rows already listed stay in the preview.
void TB_SelectNumForm::ClearClick() {
  StopExpansion();
  SetMode(FMode);
}

// Without a worker the labels keep their values, such as the full count of a preview that was
// refused for its size.
void TB_SelectNumForm::StopClick() {
  // The rows listed so far stay, and the labels tell theirs.
  if (FWorker) ShowTotals(uint64_t(FPreview->FCount));
  StopExpansion();
  FExpandButton->SetVisible(true);
  FStopButton->SetVisible(false);
}

void TB_SelectNumForm::CloseClick() { Hide(); }

void TB_SelectNumForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t box = MenuPictureNumber("lote03");
  // Backgrounds for the count and amount labels, which lie at x 70 and 255.
  DrawMenuPicture(box, FLeft + 68, FTop + 404, true);
  DrawMenuPicture(box, FLeft + 250, FTop + 404, true);
}

// Takes the worker's groups before drawing, so the rows appear in the same frame. While the window
// is hidden nothing is taken.
void TB_SelectNumForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  TakeExpandedGroups();
  TSolidForm::PaintAndHitTest(Handler);
  if (B_SelectNumPop) B_SelectNumPop->PaintAndHitTest(Handler);
}

// ---------------------------------------------------------------------------
// The pop-up
// ---------------------------------------------------------------------------

TB_SelectNumPop::TB_SelectNumPop() {
  SetBounds(0, 0, Width, Height);
  FPicture = MenuPictureNumber("add005");
  const int32_t balls = MenuPictureNumber("lote_k1");
  for (int32_t i = 0; i < 50; ++i) {
    TB_Image* ball = FBalls[i] = new TB_Image(this);
    ball->FPicture = balls;
    ball->FTag = i;
    // Seven balls to a row: image 8, ball 9, lies at x 47 and y 39. The blank ball is alone in the
    // eighth row at y 201.
    ball->SetBounds(20 + 27 * (i % 7), 12 + 27 * (i / 7), BallWidth, 25);
    // Images count from 0 but ball 1 is cell 1 of the picture, hence the shift; the last image
    // shows cell 0.
    ball->FSourceRect = BallRect(i < 49 ? i + 1 : 0);
    ball->OnMouseDown = [this](int32_t Tag) { BallClick(Tag); };
  }
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(215, 8, 16, 16);
  FCloseButton->FCursor = CloseCursor;
  FCloseButton->OnClick = [this](int32_t) { Hide(); };
  SetVisible(false);
}

void TB_SelectNumPop::Open() {
  if (B_SelectNumPop) return;
  B_SelectNumPop = std::make_unique<TB_SelectNumPop>();
  if (MenuHandler) MenuHandler->AddForm(B_SelectNumPop.get());
}

void TB_SelectNumPop::Show() { ShowRegistered(*this); }

void TB_SelectNumPop::Hide() {
  // ShowRegistered made the pop-up modal in place of the number window, so that state has to be
  // handed back, or the number window would stay open without it.
  if (MenuHandler && MenuHandler->FModalForm == this) {
    MenuHandler->SetModal(false, this);
    // The number window under it stays modal while it is shown.
    if (B_SelectNumForm && B_SelectNumForm->FVisible) MenuHandler->SetModal(true, B_SelectNumForm.get());
  }
  HideRegistered(*this, false);
}

void TB_SelectNumPop::BallClick(int32_t Image) {
  if (Image < 0 || Image >= 50) return;
  // The pop-up closes after any ball, even one that was refused as a duplicate; the slot must then
  // be pressed again.
  if (B_SelectNumForm) B_SelectNumForm->SetSlotNumber(B_SelectNumForm->FClickedSlot, Image < 49 ? Image + 1 : 0);
  Hide();
}

void TB_SelectNumPop::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }
