#pragma once
// A map's entry of the event archives (pic\EvtMrg3.mrg, EvtMrg2.mrg) and the
// entries of the text archives (pic\TextMrg.mrg "Text", TextMrg2.mrg
// "Text2"), written from the tables the reader fills.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "scene/Mirt_EventClass.h"

struct EventFields {
  uint8_t Status = 1;
  std::vector<int32_t> Conditions, Effects;
};

// The unpacked entry: events, then conditions and effects each by the
// fields of its type. Pack it with PackMapObjects (map_objects_writer.h).
std::string BuildEventTables(const std::vector<EventFields>& Events,
                             const std::vector<TMirt_Condition>& Conditions,
                             const std::vector<TMirt_Effect>& Effects);
// The text archive entry: the sizes, the index and the gzip-packed texts,
// each stored scrambled. Texts are GB.
std::string BuildTextArchive(const std::vector<std::pair<int32_t, std::string>>& Texts);
// The text stored as the archive keeps it (reversed, each byte with the key).
std::string ScrambleEventText(const std::string& Text);
// Text TextId of the pack's second set, as a loaded text archive gives it.
void AddEventText(TMirt_EventPack& Pack, int32_t TextId, const std::string& Text);
// Appends Row to the pack's effect table as the next effect of Event (an
// event switched on, without conditions); answers its number.
int32_t AddEventEffect(TMirt_EventPack& Pack, int32_t Event, const TMirt_Effect& Row);
