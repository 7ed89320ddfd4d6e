/*
 * Builds small control trees and window streams and checks how they behave, using TestBox and
 * TestWindow. The tree tests run without the harness; the painting tests add a window to
 * MenuHandler, then move the mouse and run a frame before reading the hovered control or a pixel.
 * The stream tests write a window or box to memory, read it into another object and also feed in
 * damaged bytes.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/memory_stream.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

namespace {

// Records the order in which controls are destroyed.
class NotingBox : public TestBox {
public:
  NotingBox(Twb_GrBasic* Parent, std::vector<int>& Log, int Id)
      : TestBox(Parent), FLog(Log), FId(Id) {}
  // Runs before the base destructor deletes the children, so a parent's id is logged ahead of
  // theirs.
  ~NotingBox() override { FLog.push_back(FId); }

private:
  std::vector<int>& FLog;
  int FId;
};

TEST(ControlTree, ContainsControlSearchesTheWholeTree) {
  TestWindow window(0, 0, 100, 100);
  auto* outer = new TestBox(&window);
  auto* inner = new TestBox(outer);
  TestWindow other(0, 0, 10, 10);
  EXPECT_TRUE(window.ContainsControl(nullptr));
  EXPECT_TRUE(inner->ContainsControl(nullptr));
  EXPECT_TRUE(window.ContainsControl(&window));
  EXPECT_TRUE(window.ContainsControl(inner));
  EXPECT_FALSE(outer->ContainsControl(&window));
  EXPECT_FALSE(window.ContainsControl(&other));
}

TEST(ControlTree, DestructionFreesChildrenLastToFirstAndUnlinks) {
  // Declared outside the block because the boxes still write to it while the window is destroyed.
  std::vector<int> log;
  {
    TestWindow window(0, 0, 100, 100);
    new NotingBox(&window, log, 1);
    auto* second = new NotingBox(&window, log, 2);
    new NotingBox(&window, log, 3);
    new NotingBox(second, log, 4);
    EXPECT_EQ(window.FChildCount, 3);
    EXPECT_EQ(second->FParent, &window);

    delete second;  // a child freed alone leaves its parent's list
    EXPECT_EQ(log, (std::vector<int>{2, 4}));  // its own body runs before its children go
    EXPECT_EQ(window.FChildCount, 2);
    EXPECT_EQ(window.FChildren.Count(), 2);
  }
  // The window's end adds 3 before 1, last child first.
  EXPECT_EQ(log, (std::vector<int>{2, 4, 3, 1}));
}

TEST(ControlTree, SettersClampButSetBoundsDoesNot) {
  TestBox box(nullptr);
  EXPECT_EQ(box.SetLeft(-5), &box);
  box.SetTop(-1);
  box.SetWidth(-3);
  box.SetHeight(-4);
  EXPECT_EQ(box.FLeft, 0);
  EXPECT_EQ(box.FTop, 0);
  EXPECT_EQ(box.FWidth, 0);
  EXPECT_EQ(box.FHeight, 0);
  // Stores the values as given, so a control can still start left of its parent's origin.
  box.SetBounds(-5, 0, 10, 10);
  EXPECT_EQ(box.FLeft, -5);
  TestWindow window(0, 0, 10, 10);
  window.SetBorderWidth(-2);
  EXPECT_EQ(window.FBorderWidth, 0);
}

TEST(ControlTree, ClientAreaOfAWindowAndChildPlacement) {
  TestWindow window(100, 50, 300, 200);
  window.SetBorderWidth(8);
  window.FCaptionHeight = 20;
  EXPECT_EQ(window.GetClientOrigin(), (TPoint{108, 78}));
  EXPECT_EQ(window.GetClientRect(), (TRect{108, 78, 392, 242}));
  // On the stack this box must be declared after the window: it is destroyed first and unlinks
  // itself, so the window does not delete it.
  TestBox box(&window, 5, 6, 10, 10);
  EXPECT_EQ(box.ScreenRect(), (TRect{113, 84, 123, 94}));
}

TEST(ControlTree, VisibilityAndFocusPassDown) {
  TestWindow window(0, 0, 100, 100);
  auto* a = new TestBox(&window);
  auto* b = new TestBox(a);
  a->FVisible = 0;
  b->FVisible = 0;
  window.SetVisible(true);  // shows the children hidden one by one
  EXPECT_TRUE(a->FVisible && b->FVisible);

  window.FFocused = a->FFocused = b->FFocused = 1;
  window.SetFocused(false);  // one level only
  EXPECT_FALSE(window.FFocused);
  EXPECT_FALSE(a->FFocused);
  EXPECT_TRUE(b->FFocused);

  b->FFocused = 1;
  window.SetVisible(false);  // hiding drops the focus of the whole tree
  EXPECT_FALSE(b->FVisible);
  EXPECT_FALSE(b->FFocused);
}

TEST(Painting, FirstChildIsDrawnLastAndWinsTheHit) {
  ToolkitHarness h;
  TestWindow window(0, 0, 200, 200);
  MenuHandler->AddForm(&window);
  auto* first = new TestBox(&window, 10, 10, 50, 50, 0xF800);
  auto* second = new TestBox(&window, 30, 30, 50, 50, 0x07E0);
  // The hit test is part of painting, so each move needs a frame before the check.
  h.Move(40, 40);  // where both overlap
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, first);
  EXPECT_EQ(h.Pixel(40, 40), 0xF800);
  h.Move(70, 70);  // the second alone
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, second);
  h.Move(5, 5);  // the window's own empty area
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, &window);
  // 10 + 50 = 60 is the first column outside the first box, while the second reaches from 30 to
  // 80.
  h.Move(60, 40);  // right edge of the first lies outside it
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, second);
}

TEST(Painting, HiddenWindowAndItsChildrenAreNeitherDrawnNorHit) {
  ToolkitHarness h;
  TestWindow window(0, 0, 200, 200);
  MenuHandler->AddForm(&window);
  TestBox* box = new TestBox(&window, 10, 10, 50, 50, 0xF800);
  // Set on the window alone: the box stays visible by its own flag, so the window itself must keep
  // it from being painted.
  window.FVisible = 0;
  ASSERT_TRUE(box->FVisible);
  h.Move(20, 20);
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, nullptr);
  EXPECT_EQ(h.Pixel(20, 20), 0);
}

// ---------------------------------------------------------------------------

TEST(WindowStream, LabelAndEditorComeBackInOrder) {
  TestWindow window(10, 20, 300, 200);
  window.FTag = 7;
  // Above the int32 maximum, so losing the top bit on the way would show.
  window.FStreamValue = 0xA1B2C3D4;
  window.FCaptionColor = 0x1234;
  window.SetCaption("Title");
  window.SetShowHint(true);
  window.SetHint("tip");
  auto* label = new Twb_Label(&window);
  label->SetCaption("Name");
  label->SetBounds(5, 6, 40, 15);
  auto* editor = new Twb_Editor(&window);
  editor->SetCaption("Prompt");
  editor->FCursor = 3;
  TMemoryStream out;
  window.SaveToStream(out);

  TMemoryStream in(out.Bytes());
  TestWindow copy(0, 0, 0, 0);
  copy.LoadFromStream(in);
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(copy.FTag, 7);
  EXPECT_EQ(copy.FLeft, 10);
  EXPECT_EQ(copy.FHeight, 200);
  EXPECT_EQ(copy.FStreamValue, 0xA1B2C3D4u);
  EXPECT_EQ(copy.FCaptionColor, 0x1234);
  EXPECT_EQ(copy.FCaption, "Title");
  EXPECT_EQ(copy.FHint, "tip");
  ASSERT_EQ(copy.FChildCount, 2);
  // The cast shows that the stream restored the class of each child, not just its base fields.
  auto* label2 = dynamic_cast<Twb_Label*>(copy.FChildren.Items(0));
  auto* editor2 = dynamic_cast<Twb_Editor*>(copy.FChildren.Items(1));
  ASSERT_TRUE(label2 && editor2);
  EXPECT_EQ(label2->FCaption, "Name");
  EXPECT_EQ(label2->FLeft, 5);
  EXPECT_EQ(editor2->FCaption, "Prompt");
  EXPECT_EQ(editor2->FCursor, 3);
  EXPECT_EQ(label2->FParent, &copy);
}

TEST(WindowStream, RecordLayoutAndBadStreams) {
  TestBox box(nullptr);
  box.SetCaption("AB");
  TMemoryStream out;
  box.SaveToStream(out);
  // Nine int32 fields, three colours, the caption with its length, the hint flag.
  EXPECT_EQ(out.Size(), 9u * 4 + 3 * 2 + 4 + 2 + 1);
  std::string bytes = out.Bytes();

  // Drops the hint flag and the B, so the length still says 2 with one caption byte left.
  TMemoryStream cut(bytes.substr(0, bytes.size() - 2));
  TestBox target(nullptr);
  EXPECT_THROW(target.LoadFromStream(cut), EReadError);

  // A caption length beyond the stream is refused before anything is read.
  std::string huge = bytes;
  // The caption length starts at 36 + 6 = 42; its low byte becomes 127 while only 3 bytes follow
  // the length.
  huge[42] = '\x7F';
  TMemoryStream big(huge);
  EXPECT_THROW(target.LoadFromStream(big), EReadError);

  // A window stream with a control kind it does not know.
  TestWindow window(0, 0, 10, 10);
  TMemoryStream w;
  window.SaveToStream(w);
  std::string withChild = w.Bytes();
  // The window has no children, so its last 4 bytes are a child count of 0. They become a count of
  // 1 followed by kind 9, low byte first.
  withChild.replace(withChild.size() - 4, 4, std::string("\x01\x00\x00\x00\x09\x00\x00\x00", 8));
  TMemoryStream bad(withChild);
  TestWindow loaded(0, 0, 0, 0);
  EXPECT_THROW(loaded.LoadFromStream(bad), EReadError);

  // Only labels and editors can be stored.
  new TestBox(&window);
  TMemoryStream refused;
  EXPECT_THROW(window.SaveToStream(refused), Exception);
  // The child kinds must be checked before the first write, so that a refused window leaves the
  // stream empty.
  EXPECT_EQ(refused.Size(), 0u);
}

}  // namespace
