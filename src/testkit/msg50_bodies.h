#pragma once
// Bodies of message 50's events (sub-code 12 and up), built field by field
// for the event tests, the fuzzer's seeds, the benchmark and the scenario.
#include <cstdint>
#include <initializer_list>
#include <string>

class Msg50Body {
public:
  explicit Msg50Body(uint8_t SubCode) : FBytes(1, char(SubCode)) {}
  Msg50Body& Byte(uint8_t Value);
  Msg50Body& Word(uint16_t Value);
  Msg50Body& Int32(int32_t Value);
  // The raw bits of a date-time double.
  Msg50Body& Double(double Value);
  // A length byte and the text (at most 255 bytes).
  Msg50Body& LenText(const std::string& Text);
  Msg50Body& Bytes(const std::string& Bytes);
  operator const std::string&() const { return FBytes; }
  const std::string& Str() const { return FBytes; }

private:
  std::string FBytes;
};

class Twb_StageCtrl;
// A body of message 50 (sub-code first) handed to the events' handler, as
// the receive table hands it.
void ReceiveMsg50(Twb_StageCtrl& Stage, const std::string& Body);

// Sub-code 12: the question and its answers.
std::string QuizQuestionBody(const std::string& Question, std::initializer_list<std::string> Answers);
// Sub-code 14: right, wrong, total right and the unused int32.
std::string QuizResultsBody(uint16_t Right, uint16_t Wrong, int32_t Total);
// Sub-code 130 kinds 2 and 4: one light effect for a player.
std::string LightEffectBody(uint8_t Kind, uint32_t Player, uint16_t Effect, uint32_t Seconds);

// A test of message 50's events on the effect fixture's scene (own man 1001
// on map 1201, his role, the chat window's notices, the request builder),
// with the window manager, the control panel, the command menu, the shared
// list window and the NPC manager.
#include "testkit/effect_fixture.h"

class Twb_NPC;

class Msg50Fixture : public EffectFixture {
protected:
  Msg50Fixture();
  ~Msg50Fixture() override;
  void Receive(const std::string& Body);
  // A shown NPC of the map at (X, Y).
  Twb_NPC& AddNpc(uint16_t Id, int32_t X, int32_t Y);
  // The notices since the last call.
  std::vector<std::string> TakeNotices();
};
