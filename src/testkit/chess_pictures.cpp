/*
 * Draws the chess board, the 14 pieces and two frame pictures, and returns them as pairs of entry
 * name and picture bytes for the caller to put in an archive. Each painter returns an index into
 * the short colour list passed beside it, with 0 for the pixels outside the shape. The board's
 * lines are derived from the same column and row tables as the pieces' places, so the two stay
 * aligned.
 */
#include "testkit/chess_pictures.h"

#include <cstdint>
#include <cstdio>
#include <functional>

#include "testkit/picture_writer.h"

namespace {

bool InChessDisc(int32_t X, int32_t Y, int32_t Cx, int32_t Cy, int32_t R) {
  // Compares squares, so no root is needed; points exactly on the radius count as inside.
  return (X - Cx) * (X - Cx) + (Y - Cy) * (Y - Cy) <= R * R;
}

// The board's columns and rows as the pieces' centres lie on it (the
// pieces are drawn at 269 + ... of the screen; the board at 260, 0).
constexpr int32_t ColumnX[9] = {269, 316, 363, 411, 460, 507, 553, 603, 650};
// The steps are uneven (45, 45, 49 and so on), so positions must be looked up, not computed from
// one cell size.
constexpr int32_t RowY[10] = {6, 51, 96, 145, 194, 244, 290, 337, 387, 434};

constexpr uint16_t ChessBoardColour = 0xD4EC;

// The disc colour of a piece picture (1-14): the first side's red, the
// second's dark.
uint16_t ChessPieceColour(int32_t Picture) { return Picture <= 7 ? 0xC0A2 : 0x2945; }

}  // namespace

std::vector<std::pair<std::string, std::string>> ChessPictureEntries() {
  std::vector<std::pair<std::string, std::string>> entries;
  entries.emplace_back("ChessBg", BuildPic8Indexed(440, 484, {0, ChessBoardColour, 0x4208, 0x6D5F}, [](int32_t x, int32_t y) -> uint8_t {
                         // Turns picture columns into screen columns, which ColumnX uses. Picture
                         // column 30 is screen 290, the first line at 269 + 21.
                         const int32_t sx = x + 260;
                         const int32_t left = ColumnX[0] + 21, right = ColumnX[8] + 21;
                         const int32_t top = RowY[0] + 23, bottom = RowY[9] + 23;
                         if (sx < left - 12 || sx > right + 12 || y < top - 12 || y > bottom + 12) return 0;
                         // Strictly between the fifth and sixth rows, that is y from 218 to 266,
                         // so both bank lines stay outside it.
                         const bool river = y > RowY[4] + 23 && y < RowY[5] + 23;
                         for (const int32_t r : RowY)
                           if (y == r + 23 && sx >= left && sx <= right) return 2;
                         // Inner columns break off at the river; the first and last run through
                         // it.
                         for (int32_t c = 0; c < 9; ++c)
                           if (sx == ColumnX[c] + 21 && y >= top && y <= bottom && (!river || c == 0 || c == 8)) return 2;
                         return river ? 3 : 1;
                       }));
  for (int32_t n = 1; n <= 14; ++n) {
    // Both sides use the same seven types: pictures 1 and 8 are type 1, 7 and 14 type 7.
    const int32_t type = n <= 7 ? n : n - 7;
    char name[16];
    // Pads to three digits, "chess001" to "chess014".
    std::snprintf(name, sizeof name, "chess%.3d", n);
    entries.emplace_back(name, BuildPic8Indexed(43, 47, {0, ChessPieceColour(n), 0xFFDF}, [type](int32_t x, int32_t y) -> uint8_t {
                           if (!InChessDisc(x, y, 21, 23, 19)) return 0;
                           // One short bar per step of the type, across the disc.
                           const int32_t bar = (y - 8) / 5;
                           if ((y - 8) % 5 < 3 && bar >= 0 && bar < type && x >= 13 && x <= 29) return 2;
                           return 1;
                         }));
  }
  entries.emplace_back("chess015", BuildPic8Indexed(47, 51, {0, 0x07E0}, [](int32_t x, int32_t y) -> uint8_t {
                         const bool edge = x < 2 || x > 44 || y < 2 || y > 48;
                         // Keeps the two-pixel edge only within 12 pixels of a corner, leaving
                         // four angle marks. The picture is 4 pixels larger each way than a piece.
                         const bool corner = (x < 12 || x > 34) && (y < 12 || y > 38);
                         return edge && corner ? 1 : 0;
                       }));
  entries.emplace_back("chess1", BuildPic8Indexed(160, 24, {0, 0xFFE0}, [](int32_t x, int32_t y) -> uint8_t {
                         return y == 0 || y == 23 || x == 0 || x == 159 ? 1 : 0;
                       }));
  return entries;
}
