/*
 * Draws the table games' pictures in code and packs them into one archive. Each picture is a size,
 * a palette of 565 colours and a function that gives the palette index of a pixel, with index 0
 * left for transparent parts. Box, Strip, Pieces, Cards and Digits build such functions for the
 * common shapes, and AddFourSeatPictures pairs their results with archive names and sizes.
 * WriteFourSeatPictures builds the archive on its first call and writes the kept bytes on every
 * call.
 */
#include "testkit/four_seat_pictures.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// A framed box.
std::string Box(int32_t Width, int32_t Height, uint16_t Face, uint16_t Edge) {
  // Index 2 is the edge, two pixels wide on each side, and index 1 the face; no pixel is
  // transparent.
  return BuildPic8Indexed(Width, Height, {0, Face, Edge}, [=](int32_t x, int32_t y) -> uint8_t {
    return x < 2 || y < 2 || x >= Width - 2 || y >= Height - 2 ? 2 : 1;
  });
}

// A strip of Frames frames Width x Height, each a framed box whose face
// darkens frame by frame.
std::string Strip(int32_t Frames, int32_t Width, int32_t Height, uint16_t Face) {
  std::vector<uint16_t> palette{0, 0xFFFF};
  // The step is taken off the 565 value as one number. With 2 frames and face 0xBDF7, the second
  // frame gets 48631 - 16210 / 2 = 40526, or 0x9E4E. The total drop stays below half of Face, so
  // the value can't go under zero.
  for (int32_t k = 0; k < Frames; ++k) palette.push_back(uint16_t(Face - (Face / (Frames + 1)) * k / 2));
  return BuildPic8Indexed(Frames * Width, Height, palette, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t fx = x % Width;
    if (fx < 2 || y < 2 || fx >= Width - 2 || y >= Height - 2) return 1;
    // Indices 0 and 1 are taken by the transparent colour and the edge, so frame k uses entry 2 +
    // k. The index is one byte, which limits a strip to 254 frames.
    return uint8_t(2 + x / Width);
  });
}

bool InSeatDisc(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t R) {
  return (X - Cx) * (X - Cx) + (Y - Cy) * (Y - Cy) <= R * R;
}

// N dots in rows of four inside a W x H cell, from (Left, Top).
bool OnDot(int32_t X, int32_t Y, int32_t N, int32_t Left, int32_t Top, int32_t Step, int32_t R) {
  // Dots fill a row of four before starting the next: with N = 6, the last two sit at columns 0
  // and 1 of the second row.
  for (int32_t k = 0; k < N; ++k)
    if (InSeatDisc(X, Y, Left + Step * (k % 4), Top + Step * (k / 4), R)) return true;
  return false;
}

// The pieces: 7 columns, 2 rows; a disc per kind with the kind's number of
// dots (red kinds 1-7, black 8-14).
std::string Pieces(int32_t CellW, int32_t Row0H, int32_t Row1H, int32_t Scale) {
  return BuildPic8Indexed(7 * CellW, Row0H + Row1H, {0, 0xEF5D, 0xC000, 0x0841}, [=](int32_t x, int32_t y) -> uint8_t {
    // The two rows may differ in height, so each finds its centre from its own: heights 47 and 46
    // give centres at y 23 and 70.
    const int32_t c = x / CellW, r = y < Row0H ? 0 : 1, cy = r == 0 ? Row0H / 2 : Row0H + Row1H / 2;
    const int32_t cx = c * CellW + CellW / 2, radius = CellW / 2 - 2;
    if (!InSeatDisc(x, y, cx, cy, radius)) return 0;
    // Dots are tested before the face so that they show on top of it. At Scale 1 they stand at -6,
    // -2, 2 and 6 from the centre; kind 7 fills four above and three below.
    if (OnDot(x, y, c + 1, cx - 6 * Scale, cy - 6 * Scale, 4 * Scale, Scale)) return uint8_t(r == 0 ? 2 : 3);
    // What lies outside the smaller disc is a rim two pixels wide in the row's colour.
    return InSeatDisc(x, y, cx, cy, radius - 2) ? 1 : uint8_t(r == 0 ? 2 : 3);
  });
}

// The cards: 13 columns, rows diamonds, hearts, clubs, spades (0, 90, 180,
// 270, times Scale); a suit band and the rank as dots, red or a black that
// is not the transparent 0.
std::string Cards(int32_t Scale) {
  const int32_t w = 68 * Scale, h = 90 * Scale;
  return BuildPic8Indexed(13 * w, 4 * h, {0, 0xFFFF, 0xF800, 0x0841, 0x8410}, [=](int32_t x, int32_t y) -> uint8_t {
    const int32_t fx = x % w, fy = y % h, rank = x / w + 1, row = y / h;
    const bool red = row == 0 || row == 1;
    // The tests run from front to back: border, suit band, rank dots, then white face. Putting the
    // face earlier would hide the rest.
    if (fx < Scale || fy < Scale || fx >= w - Scale || fy >= h - Scale) return 4;
    if (fy < 12 * Scale) return red ? 2 : 3;
    // Taking off (rank - 1) * w gives the position within the card, as fx does. Rank 13 needs a
    // fourth row of dots, at y 22 + 3 * 8 = 46 for Scale 1, well inside the 90-pixel card.
    if (OnDot(x - (rank - 1) * w, fy, rank, 12 * Scale, 22 * Scale, 8 * Scale, 2 * Scale)) return red ? 2 : 3;
    return 1;
  });
}

// Ten seven-segment digits of 55 x 55.
std::string Digits() {
  static constexpr uint8_t Segments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  return BuildPic8Indexed(550, 55, {0, 0xFFE0}, [](int32_t x, int32_t y) -> uint8_t {
    const uint8_t on = Segments[x / 55];
    const int32_t fx = x % 55;
    // The bars share their border columns 14 and 40, and the upper and lower halves share row 27,
    // so neighbouring lit bars join without a gap.
    const bool across = fx >= 14 && fx <= 40, left = fx >= 10 && fx <= 14, right = fx >= 40 && fx <= 44;
    const bool top = y >= 5 && y <= 9, middle = y >= 25 && y <= 29, bottom = y >= 45 && y <= 49;
    const bool upper = y >= 7 && y <= 27, lower = y >= 27 && y <= 47;
    // Bits 1, 2, 4 and 8 light the top, upper right, lower right and bottom bars, 16 and 32 the
    // lower and upper left ones, and 64 the middle.
    const bool lit = (on & 1 && across && top) || (on & 2 && right && upper) || (on & 4 && right && lower) ||
                     (on & 8 && across && bottom) || (on & 16 && left && lower) || (on & 32 && left && upper) ||
                     (on & 64 && across && middle);
    return lit ? 1 : 0;
  });
}

// Joins prefix and number; names longer than 31 characters would be cut. Format must take a string
// and then an int.
std::string Named(const char* Prefix, int32_t Number, const char* Format = "%s%d") {
  char text[32];
  std::snprintf(text, sizeof text, Format, Prefix, Number);
  return text;
}

}  // namespace

void AddFourSeatPictures(MrgWriter& Archive) {
  Archive.Add("F_back", Box(535, 482, 0x2A65, 0x1943));
  Archive.Add("F_back2", Box(370, 270, 0x0400, 0x8400));
  Archive.Add("F_Desk", Box(370, 270, 0x03A0, 0x6240));
  Archive.Add("F_Head", Box(70, 90, 0x4208, 0xC618));
  static constexpr const char* HeadPrefixes[] = {"man", "woman", "bman", "bwoman"};
  static constexpr int32_t HeadCounts[] = {4, 5, 4, 5};
  // Heads are numbered from 1 with two digits, as in "man01". Each group lowers the face colour by
  // 0x1000, so the second uses 0xED20.
  for (int32_t k = 0; k < 4; ++k)
    for (int32_t n = 1; n <= HeadCounts[k]; ++n)
      Archive.Add(Named(HeadPrefixes[k], n, "%s%.2d"),
                  BuildPic8Indexed(60, 60, {0, uint16_t(0xFD20 - 0x1000 * k), 0x0841}, [](int32_t x, int32_t y) -> uint8_t {
                    if (InSeatDisc(x, y, 30, 20, 13)) return 1;
                    return y > 36 && x > 12 && x < 48 ? 2 : 0;
                  }));
  for (const char* name : {"F_masters", "F_master"})
    Archive.Add(name, BuildPic8Indexed(24, 24, {0, 0xFFE0}, [](int32_t x, int32_t y) -> uint8_t { return InSeatDisc(x, y, 12, 12, 11); }));
  Archive.Add("F_Chess", Pieces(43, 47, 46, 1));
  Archive.Add("F_ChessB", Pieces(86, 94, 93, 2));
  Archive.Add("F_ChessC", Box(43, 47, 0x6B4D, 0xEF5D));
  Archive.Add("F_ChessR", Box(43, 47, 0x4A69, 0xEF5D));
  Archive.Add("F_ChessU", Box(43, 47, 0x528A, 0xEF5D));
  Archive.Add("F_ChessL", Box(43, 47, 0x4A49, 0xEF5D));
  Archive.Add("F_poker", Cards(1));
  Archive.Add("F_Bpoker", Cards(2));
  // The side seats' backs lie across.
  Archive.Add("F_porkU", Box(68, 90, 0x001F, 0xFFFF));
  for (const char* name : {"F_porkR", "F_porkL"}) Archive.Add(name, Box(90, 68, 0x001F, 0xFFFF));
  for (const char* name : {"Btn_Eats", "Btn_Eat", "Btn_Gets", "Btn_Get", "Btn_Leaves", "Btn_Leave", "Btn_LYes",
                           "Btn_LNO", "Btn_Again", "Btn_Over"})
    Archive.Add(name, Strip(2, 70, 34, 0xBDF7));
  for (const char* name : {"Btn_porks", "Btn_pork", "Btn_pass", "Btn_Recs", "Btn_Rec", "Btn_bleaves", "Btn_bleave"})
    Archive.Add(name, Strip(2, 55, 34, 0xBDF7));
  Archive.Add("A_wash", Strip(6, 370, 270, 0x07E0));
  Archive.Add("A_PWash", Strip(12, 370, 270, 0x07FF));
  for (int32_t seat = 1; seat <= 4; ++seat) Archive.Add(Named("A_Arr", seat), Strip(8, 30, 30, 0xFFE0));
  for (const char* name : {"A_fu", "A_Gun", "A_wins", "A_win"}) Archive.Add(name, Strip(4, 80, 40, 0xF81F));
  for (const char* name : {"A_fours", "A_four", "A_sames", "A_same"}) Archive.Add(name, Strip(8, 120, 40, 0xFC00));
  // These strips hold 53 narrow frames, 636 pixels in all. With the edges taken off, 8 of a
  // frame's 12 columns show its face colour.
  for (const char* name : {"A_four2s", "A_four2", "A_same2s", "A_same2"}) Archive.Add(name, Strip(53, 12, 40, 0xFC00));
  Archive.Add("F_feeling", Box(104, 56, 0x39E7, 0xC618));
  // Two columns of eight 20 x 20 cells. The column picks the disc's colour and the row the size of
  // the dark dot, which has radius 2 in the top row and 4 in the third.
  Archive.Add("Btn_feeling", BuildPic8Indexed(40, 160, {0, 0xFFE0, 0xFD20, 0x0841}, [](int32_t x, int32_t y) -> uint8_t {
                const int32_t fx = x % 20, fy = y % 20;
                if (InSeatDisc(fx, fy, 10, 10, 2 + y / 20)) return 3;
                return InSeatDisc(fx, fy, 10, 10, 9) ? uint8_t(1 + x / 20) : 0;
              }));
  for (int32_t seat = 1; seat <= 4; ++seat) Archive.Add(Named("F_Tk", seat), Box(90, 50, 0xFFFF, 0x8410));
  static constexpr int32_t FeelingFrames[] = {20, 30, 20, 20};
  // Names count from 1 and the array from 0, hence k - 1; "A_feeling2" gets 30 frames.
  for (int32_t k = 1; k <= 4; ++k) Archive.Add(Named("A_feeling", k), Strip(FeelingFrames[k - 1], 30, 30, 0xFB00));
  for (int32_t k = 1; k <= 4; ++k) {
    Archive.Add(Named("Str_felling", k), Strip(1, 70, 24, 0xAD55));
    Archive.Add(Named("Str_felling", k) + "s", Strip(1, 70, 24, 0xAD55));
  }
  Archive.Add("A_pass", Strip(1, 40, 24, 0x8410));
  Archive.Add("Str_Num", Digits());
  Archive.Add("F_Confirm", Box(186, 90, 0x2945, 0xFFE0));
  Archive.Add("Btn_fu", Box(60, 22, 0xF800, 0xFFFF));
  Archive.Add("Btn_gun", Box(60, 22, 0x001F, 0xFFFF));
  Archive.Add("Str_draw", Box(60, 22, 0x8410, 0xFFFF));
  Archive.Add("F_X2", BuildPic8Indexed(24, 24, {0, 0xF800}, [](int32_t x, int32_t y) -> uint8_t {
                // Each diagonal is drawn along two neighbouring lines, which makes the cross's
                // strokes thicker.
                return x == y || x == 23 - y || x + 1 == y || x == 22 - y;
              }));
}

// Built once a run: every table's fixture writes the same bytes.
void WriteFourSeatPictures() {
  static const std::string bytes = [] {
    MrgWriter archive;
    AddFourSeatPictures(archive);
    return archive.Build();
  }();
  // DataFolder is read on every call, so the kept bytes go to the folder that is current now. The
  // pic folder is made first, ready for the write.
  Files::ForceDirectories(DataFolder + "pic");
  Files::WriteAllAtomic(DataFolder + "pic\\GorpGame.mrg", bytes);
}
