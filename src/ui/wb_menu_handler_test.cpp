/*
 * Drives the window manager behind the global MenuHandler through its forms list, its show, hide
 * and release queues, and its focus, hover, pop-up and modal references. Two steps of the harness
 * move things along: H.Frame paints and hit-tests, which renews FHovered, and H.Tick flushes the
 * queues. A check placed before one of these steps therefore asserts that a change is still
 * pending, and one placed after it that the change has arrived. Several tests write fields such as
 * FVisible or FHovered directly to set up a state without the side effects of the calls.
 */
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "testkit/toolkit_harness.h"
#include "ui/map_object.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

namespace {

// Registers two windows that overlap from 100 to 199 on both axes. A is added first and B last, so
// B starts on top.
class MenuHandlerTest : public ::testing::Test {
protected:
  MenuHandlerTest() {
    for (auto* w : {&A, &B}) MenuHandler->AddForm(w);
  }
  int32_t IndexOf(const Twb_GrBasic* Window) const { return MenuHandler->FForms.IndexOf(Window); }
  // The forms list runs from bottom to top, so the last index is the top window.
  bool OnTop(const Twb_GrBasic* Window) const {
    return IndexOf(Window) == MenuHandler->FForms.Count() - 1;
  }

  // The harness is declared before the windows, so it is constructed first and destroyed last.
  // MenuHandler is thus already there when the constructor body registers A and B.
  ToolkitHarness H;
  TestWindow A{0, 0, 200, 200, 0x1111};
  TestWindow B{100, 100, 200, 200, 0x2222};
};

// A control that counts its enter and leave notifications.
struct Counts {
  int Enter = 0, Leave = 0;
};
// The callbacks hold C by reference, so the counter has to outlive any notification the control
// can still send.
void Count(Twb_GrBasic& Control, Counts& C) {
  Control.OnMouseEnter = [&C] { C.Enter += 1; };
  Control.OnMouseLeave = [&C] { C.Leave += 1; };
}

TEST_F(MenuHandlerTest, TopWindowWinsTheHit) {
  // In screen coordinates this box covers 140 to 189 and the next one, offset by B's origin of
  // 100, covers 120 to 169. The point 150, 150 lies in both.
  auto* a = new TestBox(&A, 140, 140, 50, 50);
  auto* b = new TestBox(&B, 20, 20, 50, 50);
  H.Move(150, 150);  // over both boxes
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, b);
  // Focusing A raises it, but the hovered control changes with the hit test of the next frame.
  MenuHandler->FocusControl(&A);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, a);
  // The pixel has to agree with the hit: the control found under the mouse is also the one painted
  // last there.
  EXPECT_EQ(H.Pixel(150, 150), a->FBackColor);
}

TEST_F(MenuHandlerTest, HideAndShowInOneTickLeaveTheWindowVisibleOnTop) {
  // The show is requested before the hide, yet the window has to end visible, so the outcome
  // doesn't follow the order of the calls.
  MenuHandler->ShowForm(&A);
  MenuHandler->HideForm(&A);
  H.Tick();
  EXPECT_TRUE(A.FVisible);
  EXPECT_TRUE(OnTop(&A));
  EXPECT_TRUE(MenuHandler->FHideQueue.empty() && MenuHandler->FShowQueue.empty());
}

TEST_F(MenuHandlerTest, TwoShowsLeaveTheSecondOnTopAndFocused) {
  A.FVisible = B.FVisible = 0;
  TestWindow stray(0, 0, 10, 10);
  stray.FVisible = 0;
  MenuHandler->ShowForm(&stray);  // shown, but showing does not register
  MenuHandler->ShowForm(nullptr);
  MenuHandler->ShowForm(&B);
  MenuHandler->ShowForm(&A);
  H.Tick();
  EXPECT_TRUE(stray.FVisible);
  EXPECT_FALSE(MenuHandler->IsRegistered(&stray));
  EXPECT_TRUE(A.FVisible && B.FVisible);
  EXPECT_TRUE(OnTop(&A));
  // The order goes from A, B through the show of B, which was on top already, to B, A after the
  // show of A. The stray window takes no place in the list.
  EXPECT_EQ(IndexOf(&B), 0);
  EXPECT_EQ(MenuHandler->FFocused, &A);
  EXPECT_TRUE(A.FFocused);
  EXPECT_FALSE(B.FFocused);
}

TEST_F(MenuHandlerTest, FocusingAControlOfAHiddenWindowShowsItsTree) {
  auto* box = new TestBox(&A);
  auto* inner = new TestBox(box);
  A.SetVisible(false);
  // FocusControl returns the control that had the focus before the call. That is null here, &B
  // when B is focused twice in a row, and still &B when the loose box takes over.
  EXPECT_EQ(MenuHandler->FocusControl(inner), nullptr);
  EXPECT_TRUE(A.FVisible && box->FVisible && inner->FVisible);
  EXPECT_TRUE(OnTop(&A));
  EXPECT_TRUE(inner->FFocused);

  // The focused control again: nothing changes, the window stays below.
  MenuHandler->FocusControl(&B);  // B on top, inner loses the focus
  EXPECT_FALSE(inner->FFocused);
  EXPECT_EQ(MenuHandler->FocusControl(&B), &B);
  EXPECT_TRUE(OnTop(&B));
  // A control of no registered window still takes the focus.
  TestBox loose(nullptr);
  EXPECT_EQ(MenuHandler->FocusControl(&loose), &B);
  EXPECT_EQ(MenuHandler->FFocused, &loose);
  // The loose box has no window to raise, so the order stays as it was.
  EXPECT_TRUE(OnTop(&B));
}

TEST_F(MenuHandlerTest, AMapObjectDrawnUnderTheMouseIsHoveredWhileItLives) {
  Twb_PlainPic frame, picture;
  frame.SetSize(40, 40);
  picture.SetSize(8, 8);
  auto object = std::make_unique<TMapObject>();
  frame.DrawAndHitTest(object.get(), 5, 5, 2, 2, picture, false);
  // FHovered can refer to a map object or to a control. The accessor of the other kind answers
  // null, so callers can ask for the kind they handle.
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), object.get());
  EXPECT_EQ(MenuHandler->FHovered.Control(), nullptr);
  // A copy kept across the object's end reads as nothing, as does the
  // window manager's own reference.
  const THoveredRef kept = MenuHandler->FHovered;
  object.reset();
  EXPECT_TRUE(kept.Empty());
  EXPECT_TRUE(MenuHandler->FHovered.Empty());
  // A control drawn over it later in the frame wins the hit.
  object = std::make_unique<TMapObject>();
  frame.DrawAndHitTest(object.get(), 5, 5, 2, 2, picture, false);
  auto* box = new TestBox(&A, 0, 0, 50, 50);
  H.Move(5, 5);
  // Painting A alone runs its hit test without a whole frame. The box covers 0 to 49, so the mouse
  // at 5, 5 falls in it and the box replaces the map object.
  A.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FHovered.Control(), box);
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), nullptr);
  const THoveredRef control = box;
  delete box;
  EXPECT_TRUE(control.Empty());
  EXPECT_TRUE(MenuHandler->FHovered.Empty());
}

TEST_F(MenuHandlerTest, HidingTheWindowOfTheFocusAndOfTheModalState) {
  auto* box = new TestBox(&A);
  MenuHandler->FocusControl(box);
  MenuHandler->SetModal(true, &A);
  // The hover is set by hand because no frame runs in this test. The flush of the hide has to
  // clear it along with the focus and the modal state.
  MenuHandler->FHovered = &A;
  MenuHandler->HideForm(&A);
  H.Tick();
  EXPECT_FALSE(A.FVisible);
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_EQ(MenuHandler->FHovered, nullptr);
  EXPECT_FALSE(MenuHandler->FModal);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  // An unregistered window is not touched.
  TestWindow loose(0, 0, 10, 10);
  MenuHandler->SetFormVisible(&loose, false);
  EXPECT_TRUE(loose.FVisible);
}

TEST_F(MenuHandlerTest, RemovingAWindowClearsEveryReferenceIntoIt) {
  // The references set up below point partly at A itself and partly at its children, since removal
  // has to clear both kinds.
  auto* box = new TestBox(&A);
  auto* image = new Twb_Image(&A);
  auto* popup = new TestBox(&A);
  MenuHandler->FocusControl(box);
  MenuHandler->FHovered = box;
  MenuHandler->FLastHovered = &A;
  MenuHandler->ShowPopup(popup);
  MenuHandler->ShowScrollPopup(popup);
  MenuHandler->SetModal(true, &A);
  MenuHandler->FDragSource = image;
  // A child is queued here rather than the window, so the removal must also look for descendants
  // in the queue.
  MenuHandler->HideForm(box);
  // B's entry is the control case: it has to survive, which shows that the queue is filtered and
  // not emptied.
  MenuHandler->ShowForm(&B);
  // No tick follows, so the references have to be cleared within this call.
  MenuHandler->RemoveForm(&A);

  const Twb_MenuHandler& m = *MenuHandler;
  EXPECT_FALSE(m.IsRegistered(&A));
  EXPECT_EQ(m.FForms.Count(), 1);
  EXPECT_EQ(m.FFocused, nullptr);
  EXPECT_EQ(m.FHovered, nullptr);
  EXPECT_EQ(m.FLastHovered, nullptr);
  EXPECT_EQ(m.FPopup, nullptr);
  EXPECT_EQ(m.FScrollPopup, nullptr);
  EXPECT_FALSE(m.FModal);
  EXPECT_EQ(m.FModalForm, nullptr);
  EXPECT_EQ(m.FDragSource, nullptr);
  EXPECT_TRUE(m.FHideQueue.empty());
  EXPECT_EQ(m.FShowQueue, std::vector<Twb_GrBasic*>{&B});

  // Another window's references stay; removing again is ignored.
  MenuHandler->FocusControl(&B);
  MenuHandler->RemoveForm(&A);
  EXPECT_EQ(m.FFocused, &B);
  EXPECT_EQ(m.FForms.Count(), 1);
}

TEST_F(MenuHandlerTest, ReleaseFreesOnceAtTheFlushAndClearsTheFocus) {
  auto* window = new TestWindow(0, 0, 50, 50);
  int freed = 0;
  // Counts destructor runs, so a second free of the same window would show as 2.
  struct Watch : TestBox {
    Watch(Twb_GrBasic* P, int& F) : TestBox(P), Freed(F) {}
    ~Watch() override { Freed += 1; }
    int& Freed;
  };
  auto* box = new Watch(window, freed);
  // Taken before AddForm, so the last comparison proves that the release also unregistered the
  // window.
  const int32_t forms = MenuHandler->FForms.Count();
  MenuHandler->AddForm(window);
  MenuHandler->FocusControl(box);
  // Ownership passes to the manager here. The raw pointer stays usable on the next line because
  // the free waits for the flush, and the second request for the same window must not free it
  // twice.
  MenuHandler->ReleaseForm(std::unique_ptr<Twb_GrBasic>(window));
  MenuHandler->ReleaseForm(window);
  H.Frame();  // still painted until the flush
  EXPECT_EQ(freed, 0);
  EXPECT_EQ(MenuHandler->FFocused, box);
  H.Tick();
  EXPECT_EQ(freed, 1);
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_EQ(MenuHandler->FForms.Count(), forms);
  EXPECT_TRUE(MenuHandler->FReleaseQueue.empty());
}

TEST_F(MenuHandlerTest, AWindowClosedByItsOwnButtonGoesAtTheNextFlush) {
  auto* window = new TestWindow(0, 0, 50, 50);
  bool gone = false;
  auto* button = new Twb_Button(window);
  // The button's own MouseDown is still running when this disposes of its window. Freeing at once
  // would destroy the object under that call, so only the unregistering and the loss of focus are
  // immediate. ReleaseForm, by contrast, leaves the window registered and focused until the flush.
  button->OnClick = [window](int32_t) { MenuHandler->DisposeForm(window); };
  button->OnMouseDown = [&gone, button] { gone = AsControl(button) == nullptr; };
  MenuHandler->AddForm(window);
  MenuHandler->FocusControl(button);
  button->MouseDown(0, 0, 0);
  EXPECT_FALSE(gone);
  EXPECT_FALSE(MenuHandler->IsRegistered(window));  // unregistered at once
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_NE(AsControl(button), nullptr);            // but alive
  H.Frame();
  H.Tick();
  // These pointers are stale by now. AsControl answers null for a control that has been freed,
  // which is what lets code ask before using a kept pointer.
  EXPECT_EQ(AsControl(button), nullptr);
  EXPECT_EQ(AsControl(window), nullptr);
}

TEST_F(MenuHandlerTest, AFreedWindowIsForgottenEverywhere) {
  auto* window = new TestWindow(0, 0, 50, 50);
  auto* box = new TestBox(window);
  MenuHandler->AddForm(window);
  MenuHandler->FocusControl(box);
  MenuHandler->FHovered = box;
  MenuHandler->ShowForm(window);
  MenuHandler->ReleaseForm(window);
  delete window;  // its owner frees it without unregistering
  // Just A and B remain.
  EXPECT_EQ(MenuHandler->FForms.Count(), 2);
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_EQ(MenuHandler->FHovered, nullptr);
  EXPECT_TRUE(MenuHandler->FShowQueue.empty());
  // An entry left here would make the flush free the window a second time.
  EXPECT_TRUE(MenuHandler->FReleaseQueue.empty());
  // A frame and a flush run over the cleared state, where a leftover reference would reach the
  // freed window.
  H.Frame();
  H.Tick();
}

TEST_F(MenuHandlerTest, EnterAndLeaveComeOneFrameLateAndNotWhileTheButtonIsHeld) {
  auto* a = new TestBox(&A, 0, 0, 50, 50);
  auto* b = new TestBox(&A, 60, 0, 50, 50);
  Counts ca, cb;
  Count(*a, ca);
  Count(*b, cb);
  H.Move(10, 10);
  H.Frame();  // finds a
  // A frame sends the notifications for what the previous frame found and then renews the hit, so
  // the first frame finds the box and the second one tells it.
  EXPECT_EQ(ca.Enter, 0);
  H.Frame();  // tells a
  EXPECT_EQ(ca.Enter, 1);
  H.Move(70, 10);
  H.Frame();
  EXPECT_EQ(ca.Leave, 0);
  H.Frame();
  EXPECT_EQ(ca.Leave, 1);
  EXPECT_EQ(cb.Enter, 1);

  H.Press();  // on b: the left button is held
  H.Move(10, 10);
  H.Frame();
  H.Frame();
  EXPECT_EQ(cb.Leave, 0);
  EXPECT_EQ(ca.Enter, 1);
  H.Release();
  H.Frame();  // the change was passed over while held
  EXPECT_EQ(cb.Leave, 0);
  // The count of 1 is from the first visit. A hover change made during the hold is dropped, not
  // delivered after the release.
  EXPECT_EQ(ca.Enter, 1);
}

TEST_F(MenuHandlerTest, AThrowingEnterEndsTheNotificationStepOnly) {
  auto* a = new TestBox(&A, 0, 0, 50, 50);
  a->OnMouseEnter = [] { throw Exception("boom"); };
  H.Move(10, 10);
  H.Frame();
  // The second frame is the one that calls the throwing handler. The exception has to stay inside
  // the frame, and the hover has to remain in place.
  EXPECT_NO_THROW(H.Frame());
  EXPECT_EQ(MenuHandler->FHovered, a);
}

TEST_F(MenuHandlerTest, HintAfter400MsOfRestAndNeverUnderAPopup) {
  auto* label = new TDorv_Label(&A);
  label->SetBounds(10, 10, 40, 15);
  label->SetShowHint(true);
  label->SetHint("Hi");
  A.SetVisible(true);
  const auto hintDrawn = [&] { return H.Pixel(11, 31) == 0xFFE0; };  // the yellow strip
  H.Move(20, 12);
  H.Advance(400);
  // Exactly 400 ms of rest is not yet enough; the hint appears at 401.
  H.Frame();
  EXPECT_FALSE(hintDrawn());
  H.Advance(1);
  H.Frame();
  EXPECT_TRUE(hintDrawn());
  // The strip: 8 pixels a byte plus 4, from 20 below the label's top to 39.
  EXPECT_EQ(H.Pixel(10 + 19, 30), 0xFFE0);
  EXPECT_NE(H.Pixel(10 + 20, 30), 0xFFE0);
  EXPECT_NE(H.Pixel(10, 49), 0xFFE0);

  TestBox popup(nullptr);
  MenuHandler->ShowPopup(&popup);
  H.Frame();
  EXPECT_FALSE(hintDrawn());
  MenuHandler->ShowPopup(nullptr);
  TMapObject groundItem;
  // An object carried by the cursor suppresses the hint just as a pop-up does.
  MouseCursor->FCarried = &groundItem;
  H.Frame();
  EXPECT_FALSE(hintDrawn());
  // The pop-up and the carried object are both gone before the last check, so the missing hint
  // there can come from the mouse move alone.
  MouseCursor->FCarried = nullptr;
  H.Move(21, 12);  // a move starts the rest again
  H.Frame();
  EXPECT_FALSE(hintDrawn());
}

TEST_F(MenuHandlerTest, ANewPopupHidesTheOldOneAtOnce) {
  TestWindow first(0, 0, 10, 10), second(20, 20, 10, 10);
  MenuHandler->AddForm(&first);
  MenuHandler->AddForm(&second);
  second.FVisible = 0;
  MenuHandler->ShowPopup(&first);
  MenuHandler->ShowPopup(&second);
  EXPECT_FALSE(first.FVisible);
  // The old pop-up goes at once, but the new one waits for the flush, so for a moment neither is
  // visible.
  EXPECT_FALSE(second.FVisible);
  EXPECT_EQ(MenuHandler->FPopup, &second);
  H.Tick();
  EXPECT_TRUE(second.FVisible);
  EXPECT_TRUE(OnTop(&second));
  // A null pop-up closes the current one without a tick and empties the slot.
  MenuHandler->ShowPopup(nullptr);
  EXPECT_FALSE(second.FVisible);
  EXPECT_EQ(MenuHandler->FPopup, nullptr);
}

TEST_F(MenuHandlerTest, ModalStateAndQueueHelpers) {
  MenuHandler->SetModal(true, &A);
  EXPECT_EQ(A.ModalDisplacedCount, 0);
  MenuHandler->SetModal(true, &B);  // A is displaced
  EXPECT_EQ(A.ModalDisplacedCount, 1);
  EXPECT_EQ(MenuHandler->FModalForm, &B);
  // Ending the modal state is not a displacement, so B's count stays 0.
  MenuHandler->SetModal(false, &B);
  EXPECT_FALSE(MenuHandler->FModal);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
  EXPECT_EQ(B.ModalDisplacedCount, 0);

  MenuHandler->HideForm(&A);
  MenuHandler->HideForm(&A);
  // The hide was requested twice, and this one cancel has to leave nothing of it for the flush.
  MenuHandler->CancelHide(&A);
  MenuHandler->ShowForm(&B);
  MenuHandler->RemoveFromShowQueue(&B);
  H.Tick();
  EXPECT_TRUE(A.FVisible);
  EXPECT_FALSE(OnTop(&A));

  MenuHandler->FocusControl(&A);
  MenuHandler->SetModal(true, &A);
  MenuHandler->FHovered = MenuHandler->FLastHovered = &A;
  // Besides the manager's references, the reset has to clear the focus flag kept in the control
  // itself.
  MenuHandler->ResetInput();
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_FALSE(A.FFocused);
  EXPECT_EQ(MenuHandler->FHovered, nullptr);
  EXPECT_EQ(MenuHandler->FLastHovered, nullptr);
  EXPECT_FALSE(MenuHandler->FModal);
}

TEST_F(MenuHandlerTest, APressFocusesTheHoveredControlAndRaisesItsWindow) {
  auto* box = new TestBox(&A, 10, 10, 20, 20);
  MenuHandler->FocusControl(&B);
  H.Move(15, 15);
  // A press focuses what the last frame found under the mouse, so a frame has to run between the
  // move and the press.
  H.Frame();
  H.Press();
  H.Release();
  EXPECT_EQ(MenuHandler->FFocused, box);
  EXPECT_TRUE(box->FFocused);
  EXPECT_FALSE(B.FFocused);
  EXPECT_TRUE(OnTop(&A));
  // A press on nothing drops the focus.
  H.Move(500, 500);
  H.Frame();
  H.Press();
  EXPECT_EQ(MenuHandler->FFocused, nullptr);
  EXPECT_FALSE(box->FFocused);
}

TEST_F(MenuHandlerTest, MouseMovesStampTheRestTime) {
  // Moves the clock off zero, so that a stamp can be told from the initial 0.
  H.Advance(100);
  MenuHandler->RememberMouse(0, 0);  // no change of position
  EXPECT_EQ(MenuHandler->FLastMoveTime, 0u);
  MenuHandler->RememberMouse(3, 4);
  EXPECT_EQ(MenuHandler->FLastMoveTime, TickClock);
  EXPECT_EQ(MenuHandler->FMouseX, 3);
  EXPECT_EQ(MenuHandler->FMouseY, 4);
}

TEST(FindServerName, FirstMatchingLineGivesTheName) {
  TempFolder folder;
  const std::string saved = ProgramFolder;
  ProgramFolder = folder.Path();
  Twb_MenuHandler m;
  Files::WriteAllAtomic(ProgramFolder + "server.ini",
                        "1.North*10.0.0.1*x\r\n2.South*10.0.0.2\r\n3.Again*10.0.0.1\n"
                        "4.Case*ABC\rNoStar\r\n");
  std::string name = "unchanged";
  // A line without a star matches by its whole text and gives an empty name. The comparison is
  // case-sensitive, so "abc" does not find "ABC", and without a match the name keeps its old
  // value.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"10.0.0.1", "1.North"}, {"10.0.0.2", "2.South"}, {"NoStar", ""},
      {"abc", "unchanged"},    {"10.0.0.9", "unchanged"}};
  for (const auto& [address, expected] : cases) {
    name = "unchanged";
    m.FindServerName(address, name);
    EXPECT_EQ(name, expected) << address;
  }
  Files::DeleteFile(ProgramFolder + "server.ini");
  // A missing list throws instead of leaving the name alone, so callers that can do without a name
  // have to catch it, as TakeScreenshot does.
  EXPECT_THROW(m.FindServerName("10.0.0.1", name), EInOutError);
  ProgramFolder = saved;
}

}  // namespace
