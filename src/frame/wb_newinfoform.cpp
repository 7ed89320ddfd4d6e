/*
 * Shows a two-column list of help topics and, in its place, a full-screen page for the chosen one.
 * A press on a cell only sets FTopic; the OK button then calls ShowTopic, which raises FPageShown
 * and looks up the picture. While FPageShown is set the list is not painted and a press of either
 * mouse button goes to TurnPage, which resets FPage as it closes, so the next topic starts at its
 * first page.
 */
#include "frame/wb_newinfoform.h"

#include "engine/wb_db.h"
#include "frame/frame_colours.h"
#include "platform/gb_text.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<Twb_NewInfoForm> NewInfoForm;

namespace {

constexpr const char* Topics[Twb_NewInfoForm::TopicCount] = {
    "注意事项", "新手说明", "门派介绍", "武功介面", "装备介面", "指令介面", "系统介面",
    "学习武功", "生活技能", "安全交易", "商店买卖", "物品拍卖", "组织说明"};
constexpr int32_t PagedTopic = 2, PagedTopicPages = 3;

}  // namespace

Twb_NewInfoForm::Twb_NewInfoForm() : Twb_PromptForm(290, 180, 238, 210, "add005") {
  FOKButton = AddButton<Twb_Button>("yes001", 50, 165);
  FOKButton->OnMouseDown = [this] { ShowTopic(); };
  AddButton<Twb_ModalButton>("yes002", 135, 165);
  SetVisible(false);
}

std::string Twb_NewInfoForm::TopicPageName(int32_t Topic, int32_t Page, bool Simplified) {
  std::string name;
  // From topic 9 on the number has two digits, so one zero less keeps it three wide: topic 8 gives
  // "n009_1", topic 9 "n010_1".
  if (Topic >= 9)
    name = "n0" + std::to_string(Topic + 1) + "_1";
  else if (Topic == PagedTopic)
    name = "n003_" + std::to_string(Page + 1);
  else
    name = "n00" + std::to_string(Topic + 1) + "_1";
  if (name == "n002_1") name = "n201";
  if (Simplified) name += "s";
  return name;
}

void Twb_NewInfoForm::LoadTopicPage() {
  const std::string name = TopicPageName(FTopic, FPage, IsSimplifiedChinese(false));
  FPagePicture = CachePicDB ? CachePicDB->GetNewInfoPicture(name) : -1;
}

void Twb_NewInfoForm::ShowTopic() {
  FPageShown = 1;
  LoadTopicPage();
}

int32_t Twb_NewInfoForm::TopicAt(int32_t X, int32_t Y) const {
  for (int32_t k = 0; k < TopicCount; ++k) {
    // Cells are 64 x 16 on a 100 x 20 grid, filled left to right: topic 5 is column 1, row 2, at
    // FLeft + 130, FTop + 65. Paint works out the same origin, so change both together.
    const int32_t left = FLeft + 30 + 100 * (k % 2), top = FTop + 25 + 20 * (k / 2);
    if (X >= left && X < left + 64 && Y >= top && Y < top + 16) return k;
  }
  return -1;
}

void Twb_NewInfoForm::Paint() {
  if (FPageShown) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t hovered = MenuHandler ? TopicAt(MenuHandler->FMouseX, MenuHandler->FMouseY) : -1;
  for (int32_t k = 0; k < TopicCount; ++k) {
    const int32_t x = FLeft + 30 + 100 * (k % 2), y = FTop + 25 + 20 * (k / 2);
    if (k == hovered)
      DrawControlText(0, x, y, 0, FrameColour::Blue, FrameColour::Green, 128, 18, GB(Topics[k]), false);
    else
      DrawControlText(0, x, y, 0, k == FTopic ? FrameColour::Red : FrameColour::Dark, 0, 128, 18, GB(Topics[k]), true);
  }
}

void Twb_NewInfoForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  if (!FPageShown) {
    PaintChildren(Handler);
    return;
  }
  // The page covers the screen and takes every press.
  Handler.FHovered = this;
  // Without a picture nothing is drawn, yet the form stays hovered and the next press still turns
  // or closes the page.
  if (CachePicDB && BackSurface && FPagePicture >= 0)
    CachePicDB->DrawNewInfoPicture(FPagePicture, *BackSurface);
}

void Twb_NewInfoForm::TurnPage() {
  // Pages 0 and 1 step on; a press on page 2 falls through and closes.
  if (FTopic == PagedTopic && FPage + 1 < PagedTopicPages) {
    ++FPage;
    LoadTopicPage();
    return;
  }
  FPage = 0;
  FPageShown = 0;
}

void Twb_NewInfoForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (FPageShown) {
    TurnPage();
    return;
  }
  const int32_t topic = TopicAt(X, Y);
  if (topic >= 0) FTopic = topic;
}

void Twb_NewInfoForm::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (FPageShown) TurnPage();
}
