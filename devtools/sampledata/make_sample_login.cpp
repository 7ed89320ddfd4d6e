// Builds the sample pictures of the login stage and of character creation,
// drawn in code with the sample fonts (which must be in the folder already):
// the login window and its buttons, the password setup window and its four
// error pictures, the world map of the start places with their highlights,
// the creation window with its small buttons, sliders and the two birthday
// pop-ups, and the editors' carets. They go into "pic\menu2.mrg", one of the archives of the
// interface picture cache; each picture also under the name the
// simplified-character display setting asks for. Also the login background
// "backpic.jpg", which belongs in the program folder: the run command links
// it there from the data folder.
//
// Usage: make_sample_login <data folder>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/jpeg.h"
#include "platform/surface.h"
#include "shell/wb_gameset.h"
#include "testkit/picture_cache_fixtures.h"
#include "text/wb_tpu_chin.h"

#include "sample_palette.h"

namespace {

// A picture being drawn: a surface whose pixel 0 stays transparent.
struct Picture {
  Surface S;
  Picture(int32_t W, int32_t H) : S(W, H) { S.FillRect(S.Bounds(), 0); }
  int32_t W() const { return S.Width(); }
  int32_t H() const { return S.Height(); }
  void Rect(int32_t L, int32_t T, int32_t R, int32_t B, uint16_t C) { S.FillRect(TRect{L, T, R, B}, C); }
  void Bevel(int32_t L, int32_t T, int32_t R, int32_t B, uint16_t Light, uint16_t Dark) {
    Rect(L, T, R, T + 1, Light);
    Rect(L, T, L + 1, B, Light);
    Rect(L, B - 1, R, B, Dark);
    Rect(R - 1, T, R, B, Dark);
  }
  void Disc(int32_t X, int32_t Y, int32_t Radius, uint16_t C, int32_t Ring = 0) {
    for (int32_t y = Y - Radius; y <= Y + Radius; ++y)
      for (int32_t x = X - Radius; x <= X + Radius; ++x) {
        const double d = std::sqrt(double(x - X) * (x - X) + double(y - Y) * (y - Y));
        if (d <= Radius && (Ring == 0 || d > Radius - Ring) && x >= 0 && y >= 0 && x < W() &&
            y < H())
          S.SetPixel(x, y, C);
      }
  }
  // GB text of UTF-8 Text; Size 0 small, 2 large; X < 0 centres it.
  void Text(int32_t X, int32_t Y, const char* Utf8, uint16_t C, int Size = 0) {
    const std::string gb = GB(Utf8);
    Twb_Chinese& r = *ChineseRenderer;
    if (Size == 2) {
      if (X < 0) X = (W() - Twb_Chinese::TextWidthLarge(gb, 0)) / 2;
      r.DrawTextLarge(X, Y, 0, C, 0, W(), 24, gb, S, true);
    } else {
      if (X < 0) X = (W() - Twb_Chinese::TextWidth(gb, 0)) / 2;
      r.DrawText(X, Y, 0, C, 0, W(), 15, gb, S, true);
    }
  }
  // A well with a sunken edge: dark where a field writes in yellow, light
  // where the window writes numbers in ink.
  void WellAt(int32_t L, int32_t T, int32_t Width, int32_t Height, bool Light = false) {
    Rect(L, T, L + Width, T + Height, Light ? LightWell : DarkWell);
    Bevel(L, T, L + Width, T + Height, WoodDark, WoodLight);
  }
  std::string Entry() const {
    std::vector<uint16_t> pixels(size_t(W()) * H());
    for (int32_t y = 0; y < H(); ++y)
      for (int32_t x = 0; x < W(); ++x) pixels[size_t(y) * W() + x] = S.Pixel(x, y);
    return BuildCachePicEntry(W(), H(), pixels);
  }
};

// Paper with a wooden border and a faint grain, the title on top.
Picture Panel(int32_t W, int32_t H, const char* Title) {
  Picture p(W, H);
  p.Rect(0, 0, W, H, Wood);
  p.Rect(6, 6, W - 6, H - 6, Paper);
  for (int32_t y = 6; y < H - 6; ++y)
    for (int32_t x = 6; x < W - 6; ++x)
      if ((x * 3 + y * 7) % 23 == 0) p.S.SetPixel(x, y, PaperGrain);
  p.Bevel(0, 0, W, H, WoodLight, WoodDark);
  p.Bevel(6, 6, W - 6, H - 6, WoodDark, WoodLight);
  if (Title) p.Text(-1, 22, Title, WoodDark, 2);
  return p;
}

// A button strip of two frames (normal, pressed) of W x H with a caption.
Picture Button(int32_t W, int32_t H, const char* Caption) {
  Picture p(2 * W, H);
  for (int32_t f = 0; f < 2; ++f) {
    const int32_t l = f * W;
    p.Rect(l, 0, l + W, H, f ? ButtonPressed : ButtonFace);
    if (f)
      p.Bevel(l, 0, l + W, H, WoodDark, WoodLight);
    else
      p.Bevel(l, 0, l + W, H, WoodLight, WoodDark);
    const std::string gb = GB(Caption);
    const int32_t tw = Twb_Chinese::TextWidth(gb, 0);
    ChineseRenderer->DrawText(l + (W - tw) / 2 + f, (H - 15) / 2 + f, 0, Ink, 0, W, 15, gb, p.S,
                              true);
  }
  return p;
}

// The login window: title, two labelled wells for the fields.
Picture LoginWindow() {
  Picture p = Panel(591, 284, "青岚云游记 登录");
  p.Text(190, 97, "账  号", Ink, 2);
  p.Text(190, 157, "密  码", Ink, 2);
  p.WellAt(272, 90, 134, 30);
  p.WellAt(272, 150, 134, 30);
  return p;
}

// The password setup window: four labelled wells and a word of help.
Picture PasswordWindow() {
  Picture p = Panel(591, 588, "第一次登录 设定密码");
  const char* const labels[4] = {"新密码", "再输入新密码", "二级密码", "再输入二级密码"};
  for (int32_t i = 0; i < 4; ++i) {
    p.Text(60, 100 + 60 * i, labels[i], Ink, 2);
    p.WellAt(258, 93 + 60 * i, 150, 30);
  }
  p.Text(90, 350, "密码与二级密码都要6至10个字, 不可有空格。", Ink);
  p.Text(90, 372, "二级密码用于删除角色等重要操作, 请牢记。", Ink);
  return p;
}

// An error picture: a red-edged note with its text.
Picture ErrorNote(const char* Text) {
  Picture p(400, 110);
  p.Rect(0, 0, 400, 110, Rgb(160, 24, 24));
  p.Rect(4, 4, 396, 106, Paper);
  p.Text(-1, 30, "错误", Rgb(160, 24, 24), 2);
  p.Text(-1, 66, Text, Ink);
  return p;
}

// The start places on the world map (points and radii of the window).
struct PlaceMark {
  int32_t X, Y, Radius;
  const char* Name;
};
const PlaceMark Places[4] = {
    {125, 121, 30, "北原"}, {120, 522, 30, "南岭"}, {742, 87, 50, "东海"}, {747, 457, 50, "西陵"}};

// The world map: sea, land, the four start places and a line of help.
Picture WorldMap() {
  Picture p(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    p.Rect(0, y, 800, y + 1, Rgb(30, 60 + y / 12, 110 + y / 8));
  for (int32_t i = 0; i < 40; ++i) {
    const int32_t x = 120 + (i * 97) % 560, y = 80 + (i * 61) % 440;
    p.Disc(x, y, 60 + (i * 13) % 50, Rgb(90 + (i * 7) % 40, 120 + (i * 11) % 40, 60));
  }
  for (const PlaceMark& m : Places) {
    p.Disc(m.X, m.Y, 9, Rgb(200, 40, 40));
    p.Disc(m.X, m.Y, 9, Ink, 2);
    p.Text(m.X - 16, m.Y + 12, m.Name, Gold);
  }
  p.Text(-1, 560, "请点选出生地 (点在别处即出生于北原)", Rgb(255, 255, 255), 2);
  return p;
}

// A highlight ring around a start place, drawn at the window's place.
Picture Highlight(int32_t W, int32_t H, int32_t CentreX, int32_t CentreY, int32_t Radius) {
  Picture p(W, H);
  p.Disc(CentreX, CentreY, Radius, Gold, 4);
  return p;
}

// The creation window: labelled wells for names, birthday, attributes and
// the preview, the two chooser tracks.
Picture CreationWindow() {
  Picture p = Panel(707, 579, "创建角色");
  p.Text(120, 88, "姓名", Ink);
  p.WellAt(175, 83, 154, 24);
  p.Text(120, 122, "外号", Ink);
  p.WellAt(175, 117, 154, 24);
  p.Text(120, 160, "生日", Ink);
  p.WellAt(168, 157, 21, 20, true);
  p.Text(212, 160, "月", Ink);
  p.WellAt(287, 157, 21, 20, true);
  p.Text(331, 160, "日", Ink);
  const char* const attributes[7] = {"力量", "胆识", "悟性", "福缘", "定力", "身法", "根骨"};
  for (int32_t i = 0; i < 7; ++i) {
    p.Text(120, 190 + 34 * i, attributes[i], Ink);
    p.WellAt(182, 187 + 34 * i, 44, 20, true);
  }
  p.Text(120, 428, "剩余点数", Ink);
  p.WellAt(190, 425, 36, 20, true);
  p.WellAt(480, 60, 200, 280);  // the preview
  p.Text(530, 70, "人物预览", Gold);
  p.Text(313, 320, "发型", Ink);
  p.Rect(338, 350, 414, 354, WoodDark);  // head slider track
  p.Text(474, 350, "体型", Ink);
  p.Rect(499, 381, 575, 385, WoodDark);  // body slider track
  p.Text(313, 428, "性别", Ink);
  return p;
}

// A small square button strip with a sign drawn in it.
Picture SignButton(int32_t W, int32_t H, const char* Sign) { return Button(W, H, Sign); }

// A caret: its first column is drawn at the editing place.
Picture Caret(int32_t Height) {
  Picture p(2, Height);
  p.Rect(0, 0, 1, Height, Rgb(255, 250, 200));
  return p;
}

// The slider knob.
Picture Slider() {
  Picture p(24, 20);
  p.Rect(0, 0, 24, 20, ButtonFace);
  p.Bevel(0, 0, 24, 20, WoodLight, WoodDark);
  p.Rect(11, 3, 13, 17, Ink);
  return p;
}

// A pop-up's paper.
Picture PopPaper(int32_t W, int32_t H) {
  Picture p(W, H);
  p.Rect(0, 0, W, H, Paper);
  p.Bevel(0, 0, W, H, WoodLight, WoodDark);
  return p;
}

// The login background: dusk over layered mountains, as an 800 x 600 JPEG.
std::string LoginBackground() {
  std::vector<uint8_t> rgb(size_t(800) * 600 * 3);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      uint8_t* p = &rgb[(size_t(y) * 800 + size_t(x)) * 3];
      int r = 40 + y / 5, g = 30 + y / 6, b = 90 + y / 8;
      // Three ridges, the nearer ones darker.
      for (int k = 0; k < 3; ++k) {
        const double ridge = 330 + 80 * k + 40 * std::sin(x / (70.0 + 25 * k) + k * 1.7) +
                             18 * std::sin(x / 23.0 + k);
        if (y > ridge) r = 60 - 18 * k, g = 70 - 18 * k, b = 80 - 20 * k;
      }
      p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b);
    }
  return EncodeJpeg(rgb.data(), 800, 600, 3, 90, false);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_sample_login <data folder>\n");
    return 2;
  }
  try {
    DataFolder = Files::FromNativePath(argv[1]);
    if (DataFolder.back() != '\\') DataFolder += '\\';
    InitializeTextSurfaces(2);
    FontVariant = 0;
    LoadFonts();

    ArchiveEntries pictures;
    // Each picture under its name and, where the simplified setting has its
    // own, under that name as well.
    const auto add = [&](const char* Name, const char* Simplified, const Picture& P) {
      const std::string entry = P.Entry();
      pictures.emplace_back(Name, entry);
      if (Simplified) pictures.emplace_back(Simplified, entry);
    };
    add("crt003", nullptr, Caret(15));  // the editors' caret, small font
    add("crt007", nullptr, Caret(24));  // the caret of the login fields and dialogs
    add("log010", "log010s", LoginWindow());
    add("log011", "log011s", Button(48, 20, "确定"));
    add("log012", "log012s", Button(48, 20, "清除"));
    add("log013", "log013s", Button(48, 20, "退出"));
    add("xchgps", "xchgpss", PasswordWindow());
    add("pserr", "pserrs", ErrorNote("两次输入的新密码不一致"));
    add("dpserr", "dpserrs", ErrorNote("两次输入的二级密码不一致"));
    add("psscope", "psscopes", ErrorNote("新密码须为6至10个字, 不可有空格"));
    add("dpsscope", "dpsscops", ErrorNote("二级密码须为6至10个字, 不可有空格"));
    add("map006", "map006s", WorldMap());
    add("map008", nullptr, Highlight(62, 42, 31, 21, 20));
    add("map009", nullptr, Highlight(68, 40, 34, 20, 20));
    add("map007", nullptr, Highlight(126, 86, 63, 43, 40));
    add("home18", nullptr, Highlight(124, 58, 62, 29, 28));
    add("frm016", "frm016s", CreationWindow());
    add("new005", nullptr, SignButton(15, 15, "+"));
    add("new006", nullptr, SignButton(15, 15, "-"));
    add("new007", nullptr, SignButton(20, 18, "<"));
    add("new008", nullptr, SignButton(20, 18, ">"));
    add("new009", nullptr, Slider());
    add("new010", nullptr, SignButton(18, 20, "v"));
    add("new011", nullptr, PopPaper(40, 220));
    add("new012", nullptr, PopPaper(130, 150));
    add("add021", "new001s", Button(40, 40, "男"));
    add("add022", "new002s", Button(40, 40, "女"));
    add("add023", "new003s", Button(52, 28, "重掷"));
    add("add024", "new004s", Button(80, 28, "创建"));
    WriteDataArchive("pic\\menu2.mrg", pictures);
    Files::WriteAllAtomic(DataFolder + "backpic.jpg", LoginBackground());
    FinalizeTextSurfaces();
    FreeFonts();
  } catch (const Exception& e) {
    std::fprintf(stderr, "make_sample_login: %s\n", e.what());
    return 1;
  }
  std::printf("sample login pictures written to %s\n", argv[1]);
  return 0;
}
