#pragma once
// The mini-game NPCs of the sample scene 1201: each asks a question whose
// rows run one map-script effect starting a mini-game. A row of type 18
// has the game report its result to the server; a row of type 26 leaves
// the follow-up to the map script: its won and lost events each show a
// notice naming the row. devtools/sampledata writes them; the loopback
// tests ask them as a player does. Texts are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

struct TMiniGameRow {
  uint8_t Type;    // 18 or 26
  int32_t Number;  // the game number of the effect
  const char* Label;
};

struct TMiniGameNpc {
  uint16_t Slot, Id;
  const char* Name;
  int32_t X, Y;  // scene units of 20 pixels
  int32_t Text;  // the question's text; rows and follow-ups take the next numbers
  const char* Ask;
  std::vector<TMiniGameRow> Rows;
};

inline const std::vector<TMiniGameNpc>& MiniGameNpcs() {
  static const std::vector<TMiniGameNpc> npcs = {
      {40, 30101, "百戏艺人", 8, 38, 400, "来玩个游戏吧?",
       {{18, 12, "接水果"}, {18, 11, "钓鱼"}, {18, 47, "接人"}, {18, 13, "打蜜蜂"}, {18, 15, "找火蟾"},
        {18, 32, "找不同"}}},
      {41, 30102, "绣坊师傅", 13, 38, 420, "想练哪样手艺?",
       {{18, 10, "刺字"}, {26, 19, "刺字斗虫"}, {26, 27, "拍苍蝇"}, {26, 28, "快刀"}, {18, 9, "飞鹰"}}},
      {42, 30103, "武馆教头", 18, 38, 440, "要闯哪一关?",
       {{26, 46, "点穴"}, {26, 2, "躲暗器"}, {26, 5, "轻功跳石"}, {26, 31, "渡河"}, {26, 23, "找泥娃娃"}}},
  };
  return npcs;
}

// The notice the follow-up of a type-26 row shows when its game was won or
// lost.
inline std::string MiniGameFollowUpText(const TMiniGameRow& Row, bool Won) {
  return std::string(Row.Label) + (Won ? "过关" : "未过关");
}
