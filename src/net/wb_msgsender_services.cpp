// NPC service requests (family 0x99): carts, training, the strongbox, the
// porter, memory points and teleports.
#include "net/request_codes.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"

namespace {

// The largest length that fits in the single length byte ByteLenString writes. Checking it first
// makes an overlong text a silent no-op instead of an ERangeError.
constexpr size_t LongestByteLenText = 255;

// SendTeleportCommand tests the codes from 1F to 21 as a range, which also takes in the unnamed
// 20, so the numeric order of these values matters.
constexpr uint8_t TeleportRemember = 0x1E, TeleportZeroFirst = 0x1F, TeleportToSlot = 0x21,
                  TeleportWithValue = 0x22;

}  // namespace

// The payload brings its own sub-code as its first byte: 23 01 02 is sent as 99 23 01 02. An empty
// payload would leave the family byte without a sub-code, so it is dropped.
void Twb_MsgSender::SendServiceCommand(const std::string& Payload) {
  if (Payload.empty()) return;
  Queue(Request::ServiceCommand.Head() + Payload);
}

void Twb_MsgSender::SendService06(const std::string& Payload) {
  Queue(Request::Service06.Head() + Payload);
}
void Twb_MsgSender::SendService07(const std::string& Payload) {
  Queue(Request::Service07.Head() + Payload);
}
void Twb_MsgSender::SendService08(const std::string& Payload) {
  Queue(Request::Service08.Head() + Payload);
}
void Twb_MsgSender::SendService09(const std::string& Payload) {
  Queue(Request::Service09.Head() + Payload);
}
void Twb_MsgSender::SendService0A(const std::string& Payload) {
  Queue(Request::Service0A.Head() + Payload);
}
void Twb_MsgSender::SendService0B(const std::string& Payload) {
  Queue(Request::Service0B.Head() + Payload);
}
void Twb_MsgSender::SendArtTraining(const std::string& Payload) {
  Queue(Request::ArtTraining.Head() + Payload);
}
void Twb_MsgSender::SendArtTrainingStep(const std::string& Payload) {
  Queue(Request::ArtTrainingStep.Head() + Payload);
}
void Twb_MsgSender::SendLearnRestriction(const std::string& Payload) {
  Queue(Request::LearnRestriction.Head() + Payload);
}
void Twb_MsgSender::SendService0F() { Queue(Request::Service0F.Head()); }
void Twb_MsgSender::SendService10(const std::string& Payload) {
  Queue(Request::Service10.Head() + Payload);
}
void Twb_MsgSender::SendArtTrainingInfo(const std::string& Payload) {
  Queue(Request::ArtTrainingInfo.Head() + Payload);
}

void Twb_MsgSender::SendStudyArtValues(int32_t Value1, uint16_t Value2, uint16_t Value3) {
  // The null check must come first, since the second test calls through the pointer. Without a
  // game object, or with the study window closed, nothing is sent.
  if (!MsgSenderGame || !MsgSenderGame->StudyArtWindowOpen()) return;
  Queue(Request::StudyArtValues.Head() + IntToLEBytes4(Value1) + WordToLEBytes2(Value2) +
        WordToLEBytes2(Value3));
}

// Both strings carry a length byte so that the boundary between them can be found: a and pw give
// 99 13 01 a 02 pw.
void Twb_MsgSender::SendServicePasswordConfirm(const std::string& First,
                                               const std::string& Password) {
  Queue(Request::ServicePasswordConfirm.Head() + ByteLenString(First) + ByteLenString(Password));
}

void Twb_MsgSender::SendService14(const std::string& Payload) {
  Queue(Request::Service14.Head() + Payload);
}

// Empty text is allowed and goes out as a zero length, 99 24 00.
void Twb_MsgSender::SendStrongBoxApply(const std::string& Text) {
  if (Text.size() > LongestByteLenText) return;
  Queue(Request::StrongBoxApply.Head() + ByteLenString(Text));
}

void Twb_MsgSender::SendPorterStore(const std::string& Payload) {
  Queue(Request::PorterStore.Head() + Payload);
}
void Twb_MsgSender::SendStrongBox26(const std::string& Payload) {
  Queue(Request::StrongBoxTake.Head() + Payload);
}

void Twb_MsgSender::SendStrongBoxItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  Queue(Request::StrongBoxItem.Head() + WordToLEBytes2(ItemId) + WordToLEBytes2(Durability) +
        char(Charges));
}

void Twb_MsgSender::SendService28(const std::string& Payload) {
  Queue(Request::Service28.Head() + Payload);
}

void Twb_MsgSender::SendStrongBox2C(const std::string& Text) {
  if (Text.size() > LongestByteLenText) return;
  Queue(Request::StrongBoxCancel.Head() + ByteLenString(Text));
}

// There are two sets of rules. With a pending slot only 21 and 22 send anything, and they use the
// slot instead of Value. Without one every sub-code sends, and the code decides what follows the
// head.
void Twb_MsgSender::SendTeleportCommand(uint8_t SubCode, uint8_t Value) {
  const std::string head = Request::TeleportCommand.Head(SubCode);
  // Slot 0 means that none is pending; a missing game object counts as the same.
  const uint8_t slot = MsgSenderGame ? MsgSenderGame->PendingTeleportSlot() : 0;
  if (slot != 0) {
    if (SubCode == TeleportToSlot) {
      Queue(head + char(slot));
      // Only 21 uses up the slot. After 22 it stays pending, so a later 21 can still send it.
      MsgSenderGame->ClearPendingTeleportSlot();
    } else if (SubCode == TeleportWithValue) {
      // The zero takes the place Value has without a slot: slot 3 gives 99 22 00 03.
      Queue(head + '\0' + char(slot));
    }
    // Leaves even when nothing was queued, so a pending slot holds back the other sub-codes.
    return;
  }
  if (SubCode == TeleportRemember) {
    // The place, then a choice byte that no command of the menu makes: 0.
    Queue(head + char(Value) + '\0');
  } else if (SubCode >= TeleportZeroFirst && SubCode <= TeleportToSlot) {
    // Value is ignored here: 1F, 20 and 21 send a zero byte instead.
    Queue(head + '\0');
  } else if (SubCode == TeleportWithValue) {
    Queue(head + char(Value));
  } else {
    Queue(head);
  }
}
