#pragma once
// What the own character's state tells or asks the feature windows, set by
// the features' InstallSeams. Unset, each gives the answer the state gave
// without the feature's window: nothing is told and no window is there.
#include <cstdint>

struct TStallEntry;

// The world entry's tail: the server's assistant switch (0 until it came)
// and the payment paths it opens, which the tools' windows read: 2 the
// Alipay page, 4 the WeChat page, 8 the stored-value card window on servers
// of group 4, 16 the ATM options, 32 the Mycard options; any value but 0
// makes the QR pictures.
extern int32_t AssistantEnabled;
extern uint16_t PaymentOptions;
// The tail was read; the assistant window and the payment pages' pictures
// follow the switches (tools).
extern void (*EnterSwitchesRead)();
// The pet life-skill window is made: a pet with its large bag carries more (pets).
extern bool (*PetLifeSkillWindowMade)();
// A portable stall entry changed; the stocking window follows it, when
// OnlyWhenShown only while shown (trade).
extern void (*StallEntryChanged)(const TStallEntry& Entry, bool ReturnToGrid, bool OnlyWhenShown);
