#include "shell/wb_stage.h"

#include <vector>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "shell/tick_clock.h"
#include "shell/wb_game.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<Twb_StageCtrl> StageCtrl;
std::unique_ptr<Twb_RankUnion> RankUnion;

Twb_StageCtrl::Twb_StageCtrl() {
  // Until the window manager routes input, a key or a mouse press leaves the
  // opening picture, which is all that stage 0 asks of it.
  FOnKeyDown = [this](uint16_t&, uint8_t) {
    if (FStage == 0) LeaveStage();
  };
  FOnMouseDown = [this](int32_t, uint8_t, int32_t, int32_t) {
    if (FStage == 0) LeaveStage();
  };
  Commute = std::make_unique<Twb_Commute>();
  FNextStage = 0;
  SwitchStage();
}

Twb_StageCtrl::~Twb_StageCtrl() {
  MsgSender.reset();
  Commute.reset();
}

void Twb_StageCtrl::SwitchStage() {
  FStage = FNextStage;
  switch (FStage) {
    case 0:
      FNextStage = 1;
      EnterOpening();
      break;
    case 1:
      FNextStage = 2;
      MsgSender = std::make_unique<Twb_MsgSender>(*Commute);
      break;
    case 2:
      FNextStage = 3;
      break;
    case 3:
      FNextStage = 4;
      break;
    default:
      break;  // stage 4: the next tick closes the main form
  }
}

void Twb_StageCtrl::LeaveStage() {
  switch (FStage) {
    case 0:
      App::Guarded([this] {
        FBackground.reset();
        FBackground2.reset();
      });
      break;
    case 4:
      App::Guarded([] {
        if (Form1) Form1->Close();
      });
      break;
    default:
      break;
  }
  FDrawAllowed = 0;
  App::Guarded([this] { SwitchStage(); });
}

void Twb_StageCtrl::Tick() {
  FDrawAllowed = 1;
  // Received messages are taken from the queue; none has a handler yet.
  int32_t code;
  std::string body;
  while (Commute->TakeMessage(code, body)) {
  }
  Commute->Pump();
  Commute->FlushOutput();
  if (FStage == 4) LeaveStage();
}

void Twb_StageCtrl::Connect(const std::string& Account, const std::string& Password) {
  Commute->Connect(FHost, FPort);
  FAccount = Account;
  FPassword = Password;
  FConnecting = 1;
  FConnectStart = TickClock;
}

void Twb_StageCtrl::EnterOpening() {
  FBackground.reset();
  // "ver001s" for the simplified-character setting, else "ver001", from the
  // full-screen picture archive; a missing or broken archive or picture
  // leaves the opening black rather than ending the program.
  std::unique_ptr<Twb_MrgFile> opened;
  try {
    opened = std::make_unique<Twb_MrgFile>("pic\\newinfo.mrg");
  } catch (const Exception&) {
    return;
  }
  Twb_MrgFile& archive = *opened;
  TIJL_JpgToBmp decoder;
  decoder.LoadEntry(archive.IndexOf(IsSimplifiedChinese(false) ? "ver001s" : "ver001"), archive);
  if (!decoder.Ready || (decoder.JpgChannels != 3 && decoder.JpgChannels != 1)) return;
  const int32_t w = decoder.JpgWidth, h = decoder.JpgHeight, channels = decoder.JpgChannels;
  const int32_t pitch = (w * channels + 3) & ~3;
  std::vector<uint8_t> bgr(size_t(pitch) * size_t(h));
  decoder.Decode(bgr.data(), TRect{0, 0, w, h});
  if (!decoder.Ready) return;
  if (channels == 1) {
    // Grey: each value becomes blue, green and red alike.
    std::vector<uint8_t> wide(size_t((w * 3 + 3) & ~3) * size_t(h));
    const int32_t widePitch = (w * 3 + 3) & ~3;
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
          wide[size_t(y) * size_t(widePitch) + size_t(x) * 3 + size_t(c)] =
              bgr[size_t(y) * size_t(pitch) + size_t(x)];
    bgr.swap(wide);
  }
  const int32_t bgrPitch = (w * 3 + 3) & ~3;
  std::vector<TColor565> pixels(size_t(w) * size_t(h));
  TIJL_JpgToBmp::BitmapTo565(TBitmap24{bgr.data(), w, h, bgrPitch}, pixels.data());
  auto picture = std::make_unique<Surface>(w, h);
  SurfaceLock lock = picture->Lock();
  for (int32_t y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<uint16_t*>(lock.Bits + intptr_t(y) * lock.Pitch);
    for (int32_t x = 0; x < w; ++x) {
      const TColor565 c = pixels[size_t(y) * size_t(w) + size_t(x)];
      row[x] = Rgb555Display ? Rgb565To555(c) : c;
    }
  }
  picture->Unlock();
  FBackground = std::move(picture);
}

void Twb_StageCtrl::RestoreSurfaces() {
  if (FStage == 0) EnterOpening();
}

void Twb_StageCtrl::FreeSurfaces() {
  // The login background of stages 1 and 2 is bound to the display; the
  // opening picture is read again by RestoreSurfaces.
  if (FStage == 1 || FStage == 2) FBackground.reset();
}
