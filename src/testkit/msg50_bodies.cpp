/*
 * Builds message bodies as byte strings and runs them through the event handler on a prepared
 * scene. Each append returns the body itself, so fields chain in wire order after the sub-code.
 * Numbers are all split down to single bytes, low byte first, whatever the host's byte order. The
 * fixture sets up the windows first, and its receive call passes a finished body straight to the
 * handler.
 */
#include "testkit/msg50_bodies.h"

#include <cstring>

#include "chat/wb_noteform.h"
#include "events/StitchQA.h"
#include "frame/dorv_form.h"
#include "events/msg50_events.h"
#include "events/quiz_points.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "ui/wb_menu_type.h"
#include "world/wb_npc.h"

Msg50Body& Msg50Body::Byte(uint8_t Value) {
  FBytes += char(Value);
  return *this;
}

// 1201 (0x04B1) goes out as B1 04.
Msg50Body& Msg50Body::Word(uint16_t Value) { return Byte(uint8_t(Value)).Byte(uint8_t(Value >> 8)); }

Msg50Body& Msg50Body::Int32(int32_t Value) {
  const uint32_t bits = uint32_t(Value);
  return Word(uint16_t(bits)).Word(uint16_t(bits >> 16));
}

Msg50Body& Msg50Body::Double(double Value) {
  uint64_t bits = 0;
  // Copies the bit pattern, where a cast would convert the value; 1.0 becomes six zero bytes, then
  // F0 3F.
  std::memcpy(&bits, &Value, sizeof bits);
  return Int32(int32_t(uint32_t(bits))).Int32(int32_t(uint32_t(bits >> 32)));
}

Msg50Body& Msg50Body::LenText(const std::string& Text) {
  // Cut before the length is taken: 300 bytes would otherwise wrap to a length of 44. The cut
  // counts bytes, so it can split a multi-byte character.
  const std::string cut = Text.substr(0, 255);
  return Byte(uint8_t(cut.size())).Bytes(cut);
}

Msg50Body& Msg50Body::Bytes(const std::string& Bytes) {
  FBytes += Bytes;
  return *this;
}

std::string QuizQuestionBody(const std::string& Question, std::initializer_list<std::string> Answers) {
  Msg50Body body(12);
  body.LenText(Question);
  // No answer count is written; the body simply ends after the last one.
  for (const std::string& answer : Answers) body.LenText(answer);
  return body;
}

std::string QuizResultsBody(uint16_t Right, uint16_t Wrong, int32_t Total) {
  return Msg50Body(14).Word(Right).Word(Wrong).Int32(Total).Int32(0);
}

std::string LightEffectBody(uint8_t Kind, uint32_t Player, uint16_t Effect, uint32_t Seconds) {
  return Msg50Body(130).Byte(Kind).Int32(int32_t(Player)).Word(Effect).Int32(int32_t(Seconds));
}

Msg50Fixture::Msg50Fixture() {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  ControlForm = std::make_unique<Twb_ControlForm>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  StageCtrl->FOwnId = 1001;
  TakeRequests();
}

Msg50Fixture::~Msg50Fixture() {
  StitchQA.reset();
  Inquire_QA.reset();
  QA_Exchange.reset();
  // The handler was given a bare pointer, so the form leaves it before being freed.
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
  CommandForm.reset();
  ControlForm.reset();
  MenuHandler.reset();
}

void ReceiveMsg50(Twb_StageCtrl& Stage, const std::string& Body) { HandleMsg50Events(Stage, Body); }

void Msg50Fixture::Receive(const std::string& Body) { ReceiveMsg50(*StageCtrl, Body); }

Twb_NPC& Msg50Fixture::AddNpc(uint16_t Id, int32_t X, int32_t Y) {
  Twb_NPC& npc = *NPCManager->GetNpc(NPCManager->AddNpc(1, Id, "npc"));
  npc.FPosX = npc.FHomeX = X;
  npc.FPosY = npc.FHomeY = Y;
  npc.FVisible = 1;
  return npc;
}

std::vector<std::string> Msg50Fixture::TakeNotices() {
  std::vector<std::string> texts;
  for (const TTickerNotice& notice : QueuedNotices()) texts.push_back(notice.Text);
  QueuedNotices().clear();
  return texts;
}
