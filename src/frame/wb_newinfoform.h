#pragma once
// The information topics: 13 help topics for new players. OK covers the
// whole screen with the chosen topic's page from the full-screen archives;
// a click closes the page again (topic 2 turns through three pages first).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_dialogs.h"

class Twb_NewInfoForm : public Twb_PromptForm {
public:
  static constexpr int32_t TopicCount = 13;
  // (290, 180), 238 x 210, border 8, frame style 3, "add005".
  Twb_NewInfoForm();

  Twb_Button* FOKButton = nullptr;
  int32_t FTopic = 0;
  uint8_t FPageShown = 0;
  int32_t FPage = 0;            // topic 2's page, 0 to 2
  int32_t FPagePicture = -1;    // the full-screen page, -1 when absent

  // OK: the page of the chosen topic covers the screen.
  void ShowTopic();
  // Chooses the page picture of the topic and page.
  void LoadTopicPage();
  // The page's name: "n0" + topic + 1 + "_1" (topic 2 "_" + page + 1, topic
  // 1 "n201"), with "s" for the simplified display.
  static std::string TopicPageName(int32_t Topic, int32_t Page, bool Simplified);
  // The topic whose cell holds a screen point, -1 for none.
  int32_t TopicAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // A press while a page is shown: the next page of topic 2, else closed.
  void TurnPage();
};
// Made on the first opening and kept.
extern std::unique_ptr<Twb_NewInfoForm> NewInfoForm;
