/*
 * Each builder starts from an empty string, appends its fields in wire order as single bytes or
 * through Word and Int, and returns the result. No message number or total length is put in front,
 * and the calls share no state.
 */
#include "testkit/gathering_bodies.h"

namespace GatheringBodies {

namespace {

// Low byte first: 0x1234 becomes 34 12.
void Word(std::string& Out, uint16_t Value) {
  Out += char(Value & 0xFF);
  Out += char(Value >> 8);
}

void Int(std::string& Out, int32_t Value) {
  // Going through unsigned keeps the shifts free of the sign: -2 becomes FE FF FF FF.
  const uint32_t v = uint32_t(Value);
  for (int shift = 0; shift < 32; shift += 8) Out += char((v >> shift) & 0xFF);
}

}  // namespace

std::string GatherBody(uint16_t Item, uint8_t Count, uint8_t Kind, uint8_t Level, int32_t Experience) {
  std::string body;
  Word(body, Item);
  body += char(Count);
  body += char(Kind);
  body += char(Level);
  Int(body, Experience);
  return body;
}

std::string FlagValuesBody(const std::vector<TFlagValue>& Values) {
  std::string body;
  for (const TFlagValue& v : Values) {
    body += char(v.Kind);
    body += char(v.Index);
    Int(body, v.Value);
  }
  return body;
}

std::string PlantBody(int32_t Player, uint8_t Area, uint16_t Seed, uint8_t Result) {
  std::string body;
  Int(body, Player);
  body += char(Area);
  Word(body, Seed);
  body += char(Result);
  return body;
}

std::string AreaStatesBody(const std::vector<std::pair<uint8_t, uint8_t>>& States) {
  std::string body;
  for (const auto& [area, state] : States) {
    body += char(area);
    body += char(state);
  }
  return body;
}

std::string ToolWearBody(uint16_t Tool, uint16_t Durability, uint8_t OldCharges, uint8_t NewCharges) {
  std::string body;
  Word(body, Tool);
  Word(body, Durability);
  body += char(OldCharges);
  body += char(NewCharges);
  return body;
}

std::string ToolResultBody(uint8_t Result) { return std::string(5, '\0') + char(Result); }

std::string AreaTimersBody(const std::vector<TPlot>& Plots) {
  std::string body;
  // The area number is not written; a record's position stands for it, so an area without a plot
  // still needs one.
  for (const TPlot& p : Plots) {
    body += char(p.Stage);
    Word(body, p.Item);
    body += char(p.Seconds);
  }
  return body;
}

std::string WorkFlagsBody(const std::vector<TFlagGroup>& Groups) {
  std::string body;
  for (const TFlagGroup& g : Groups) {
    body += char(g.Kind);
    // The count is a single byte, so a group can hold at most 255 pairs. Kind 3 with (1, 5) and
    // (2, 0) gives 03 02 01 05 02 00.
    body += char(g.Flags.size());
    for (const auto& [index, value] : g.Flags) {
      body += char(index);
      body += char(value);
    }
  }
  return body;
}

}  // namespace GatheringBodies
