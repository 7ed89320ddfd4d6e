#pragma once
// The mercenary window's fixtures: the window over the social services'
// stage with the confirm and text input dialogs (MercenaryWindow), and the
// window drawn headless over the synthetic fonts (MercenaryFrames). Both
// free the house plots, whose purchase page the window shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "housing/home_handle.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/services/mercenary_form.h"
#include "testkit/social_service_fixture.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"

class MercenaryWindow : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    TickClock = 100000;
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    MenuHandler->AddForm(OKCancelForm.get());
    MenuHandler->AddForm(TextInputForm.get());
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    MenuHandler->AddForm(MercenaryForm.get());
  }
  void TearDown() override {
    MercenaryForm.reset();
    HomeHandle.reset();
    TextInputForm.reset();
    OKCancelForm.reset();
    TickClock = 0;
    SocialServiceFixture::TearDown();
  }
  void Entries(int Count) {
    MercenaryForm->FEntries.clear();
    for (int i = 0; i < Count; ++i) {
      Ttul_Mercenary m;
      m.Kind = 43001 + i;
      m.Name = "M" + std::to_string(i);
      m.Price = 1000 * (i + 1);
      MercenaryForm->FEntries.push_back(m);
    }
  }
  bool PrevEnabled() const { return MercenaryForm->FPrevButton->FEnabled != 0; }
  bool NextEnabled() const { return MercenaryForm->FNextButton->FEnabled != 0; }
  Ttul_MercenaryForm& W() { return *MercenaryForm; }
};

// The mercenary window drawn headless over the synthetic fonts, whose glyph
// cells keep their top-left pixel for the back colour and fill their middle
// with the font colour.
class MercenaryFrames : public ::testing::Test {
protected:
  MercenaryFrames() {
    OwnRole = std::make_unique<Twb_Role>();
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    MenuHandler->AddForm(MercenaryForm.get());
  }
  ~MercenaryFrames() override {
    MercenaryForm.reset();
    HomeHandle.reset();
    SceneCtrl.reset();
    OwnRole.reset();
  }
  // How many pixels of the rectangle (window coordinates) are of Colour.
  int32_t Count(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, uint16_t Colour) const {
    int32_t n = 0;
    for (int32_t y = Top; y < Bottom; ++y)
      for (int32_t x = Left; x < Right; ++x)
        n += H.Pixel(MercenaryForm->FLeft + x, MercenaryForm->FTop + y) == Colour;
    return n;
  }
  static constexpr uint16_t WindowColour = 0x39E7;
  ToolkitHarness H;
};
