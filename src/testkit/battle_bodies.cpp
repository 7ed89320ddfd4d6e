#include "testkit/battle_bodies.h"

#include "testkit/world_bodies.h"

int32_t CampTwoId(int32_t Index, int32_t Kind) { return 100000000 + 100000 * Index + Kind; }

std::string ReadyBody() { return std::string(); }

std::string MarkOneBody(uint8_t X, uint8_t Y) { return BodyBuilder().U8(1).U8(Y).U8(X).Text(); }

std::string MarkBlocksBody(const std::vector<std::pair<uint8_t, uint8_t>>& XY) {
  BodyBuilder body;
  body.U8(2);
  for (const auto& [x, y] : XY) body.U8(y).U8(x);
  return body.Text();
}

std::string MarkToggleBody(const std::vector<std::pair<std::pair<uint8_t, uint8_t>, bool>>& XYAdd) {
  BodyBuilder body;
  body.U8(3);
  for (const auto& [xy, add] : XYAdd) body.U8(xy.second).U8(xy.first).U8(add ? 1 : 0);
  return body.Text();
}

std::string MarkValuesBody(const std::vector<int32_t>& Values) {
  BodyBuilder body;
  body.U8(4);
  for (int32_t value : Values) body.I32(value);
  return body.Text();
}

std::string MaxLifeBody(int32_t PlayerId, int32_t MaxLife) {
  return BodyBuilder().U8(5).I32(PlayerId).I32(MaxLife).Text();
}

std::string CampChangesBody(const std::vector<std::pair<int32_t, uint8_t>>& Entries) {
  BodyBuilder body;
  for (const auto& [id, camp] : Entries) body.I32(id).U8(camp);
  return body.Text();
}

std::string FighterValuesBody(const std::vector<std::pair<int32_t, int32_t>>& Entries) {
  BodyBuilder body;
  body.U8(0);
  for (const auto& [id, value] : Entries) body.I32(id).I32(value);
  return body.Text();
}

std::string PeakQueryBody() { return std::string(); }
