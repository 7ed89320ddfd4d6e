// Colour markup in texts: "[[[Key=Value ...]]]" blocks that change the font
// or background colour of the text after them.
#include <algorithm>
#include <cstring>

#include "text/wb_tpu_chin.h"
#include "ui/wb_menu_markup.h"
#include "ui/wb_menu_pictures.h"

namespace {

const char* const ColorNames[23] = {
    "Black",      "NearBlack", "White",  "Red",        "DarkRed", "Green",   "DarkGreen",
    "Blue",       "DarkBlue",  "Purple", "DarkPurple", "Pink",    "DarkPink", "Yellow",
    "DarkYellow", "Gold",      "Orange", "DarkOrange", "Sky",     "DarkSky", "LightGray",
    "Gray",       "DarkGray"};
const char* const CommandNames[2] = {"FontColor", "BackColor"};

bool SameName(const std::string& Text, const char* Name) {
  const size_t n = std::strlen(Name);
  if (Text.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char a = Text[i], b = Name[i];
    if (a >= 'a' && a <= 'z') a = char(a - 'a' + 'A');
    if (b >= 'a' && b <= 'z') b = char(b - 'a' + 'A');
    if (a != b) return false;
  }
  return true;
}

template <size_t N>
int IndexOfName(const std::string& Text, const char* const (&Names)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (SameName(Text, Names[i])) return int(i);
  return -1;
}

// Where the first block of Text starts and where its "]]]" lies (0-based);
// false when the first "[[[" does not come before the first "]]]".
bool FindBlock(const std::string& Text, size_t& Open, size_t& Close) {
  Open = Text.find("[[[");
  Close = Text.find("]]]");
  return Open != std::string::npos && Close != std::string::npos && Open < Close;
}

// The items of a block's content: split at blanks and line breaks, except
// inside single or double quotes, which stay in the item.
std::vector<std::string> SplitItems(const std::string& Content) {
  std::vector<std::string> items;
  std::string item;
  char quote = 0;
  for (const char c : Content) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (!item.empty()) items.push_back(item);
      item.clear();
      continue;
    }
    item.push_back(c);
  }
  if (!item.empty()) items.push_back(item);
  return items;
}

void ApplyItem(const std::string& Item, TColor565& BackColor, TColor565& FontColor) {
  const size_t eq = Item.find('=');
  if (eq == std::string::npos) return;
  const int command = IndexOfName(Item.substr(0, eq), CommandNames);
  const int colour = IndexOfName(Item.substr(eq + 1), ColorNames);
  if (command < 0 || colour < 0) return;
  (command == cmdFontColor ? FontColor : BackColor) = ColorTypeColors[colour];
}

}  // namespace

void GetFontCellSize(int32_t FontSize, int32_t& Width, int32_t& Height) {
  switch (FontSize) {
    case 0: Width = 8; Height = 15; break;
    case 1: Width = 10; Height = 19; break;
    case 2: Width = 12; Height = 24; break;
    default: break;
  }
}

void DrawMarkedText(int32_t X, int32_t Y, int32_t WrapWidth, const std::string& Text,
                    int32_t FontSize, TColor565 BackColor, TColor565 FontColor) {
  int32_t w = 8, h = 15;
  GetFontCellSize(FontSize, w, h);
  // Bytes per row; a wrap narrower than one cell still holds one.
  const size_t g = size_t(std::max(WrapWidth / w, 1));
  int32_t x = X, y = Y;
  const auto draw = [&](const std::string& Piece) {
    DrawControlText(0, x, y, 0, FontColor, BackColor, WrapWidth, h, Piece, true);
  };

  std::string rest = Text;
  while (!rest.empty()) {
    size_t open = 0, close = 0;
    if (!FindBlock(rest, open, close)) {
      draw(rest);
      return;
    }
    std::string part = rest.substr(0, open);
    while (!part.empty()) {
      const size_t n = part.size();
      if ((n - 1) / g > 0) {
        // Longer than a row: everything but the last row's bytes, then on.
        draw(part.substr(0, n - g));
        part.erase(0, n - g);
        x = X;
        y += h;
      } else {
        draw(part);
        x += int32_t(n) * w;
        part.clear();
      }
    }
    const std::string content = rest.substr(open + 3, close - open - 3);
    rest.erase(0, close + 3);
    for (const std::string& item : SplitItems(content)) ApplyItem(item, BackColor, FontColor);
  }
}

std::string StripMarkup(const std::string& Text) {
  std::string text = Text;
  size_t open = 0, close = 0;
  while (FindBlock(text, open, close)) text.erase(open, close + 3 - open);
  return text;
}
