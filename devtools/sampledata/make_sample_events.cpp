// Builds the sample map objects of a data folder: the entry of the sample
// scene 1201 in pic\NpcMrg3.mrg with a crafting NPC (41262), a talking NPC
// (30001), a wandering NPC (30002, walk kind 2), an NPC of sect 12 (10001)
// and a creature (10002), placed round the point (300, 320) where the
// npcs_creatures scenario enters: the crafting NPC within reach of it, the
// creature near enough to notice a man standing there. For the map_events
// scenario the entry holds two trigger areas south-west of that point
// (slots 10 and 11) and an encounter area (slot 12), and pic\EvtMrg3.mrg
// their events: the first area's event has one condition (type 7) and a
// conversation (type 28); the second area's first event is the same
// condition with another conversation, its second has no condition.
// For the lists_and_talk scenario the mercenary steward (46004, portrait
// "s46") stands west of that point (slot 5); a click on him runs event 4: a
// paged talk (type 1) and a question (type 9) whose answers run events 5
// and 6, each a notice (type 14).
// For the trade scenarios five service NPCs stand east of the entry point
// (100, 100), each asking what the player wants: a press on an answer runs
// its event, one map-script effect: the grocer's shop (type 10) and raw
// materials, the banker's deposit, stored stacks, storage and safe-deposit
// box, the escort agency's consignment, goods and post office jobs, and
// the confession board, and the pet dealer's shop, shark care and fish-fight
// rooms (NPC and event services, type 19) (AddServiceNpcs).
// For the mini-game scenarios three NPCs stand in a row at the south of the
// square, north of the point (300, 900) where those scenarios enter, out of
// the creature's reach, each asking which game to play: a row runs one effect that starts
// a mini-game (type 18, reported to the server, or type 26, whose won and
// lost events each show a notice) (AddMiniGameNpcs, testkit/mini_game_npcs.h).
// For the luck scenarios the lottery keeper (106) stands south of the
// mercenary steward, clear of the house's roof and of the buttons down the
// right edge of the screen: his rows open the lotto number window, the draw results,
// the slot machine's prize choice, the slot machine of event kind 1, the
// three-number lottery's stall (service 27) and its claim (service 25)
// (AddLuckNpc).
// For the ship scenarios the shipwright (107) stands south-east of the entry
// point (100, 100), west of the pet dealer: his rows open the shipyard menu (service 63), the
// harbour menu (service 64) and the supply harbour's menu (service 69)
// (AddShipyardNpc). He stands at the same point of the harbour town 66,
// whose harbour menu is the consign harbour's.
// For the headquarters scenario the territory map 9603 has an entry of its
// own: headquarters 2's keeper (slot 0), whose one event asks for that
// headquarters' bookings (a feature command, type 27: command 4, argument
// 2). The territory's grounds show no NPC figures: the player reaches him
// by walking along the row of cells at y 966 of the walk area, across the
// keeper's point (800, 960), through his 40-pixel box; the event starts
// once as the man crosses it (HeadquartersKeeperObjects).
// pic\TextMrg.mrg and TextMrg2.mrg hold the conversations' texts.
//
// Usage: make_sample_events <data folder>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/event_archive_writer.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mini_game_npcs.h"
#include "testkit/mrg_writer.h"

namespace {

// A scene map: 20-pixel units.
MapObjectFields Placed(uint16_t Slot, uint8_t Type, uint16_t Id, const char* Name, int32_t X,
                       int32_t Y) {
  MapObjectFields o;
  o.Slot = Slot;
  o.ObjType = Type;
  o.Id = Id;
  o.Name = GB(Name);
  o.X = X;
  o.Y = Y;
  o.Direction = 4;
  o.Width = o.Height = 40;
  return o;
}

MapObjectFields Area(uint16_t Slot, uint8_t Type, int32_t X, int32_t Y, std::vector<int32_t> Events) {
  MapObjectFields o = Placed(Slot, Type, 1, "", X, Y);
  o.Events = std::move(Events);
  return o;
}

TMirt_Effect Talk(std::vector<int32_t> Pages) {
  TMirt_Effect e;
  e.FType = 1;
  e.Numbers1 = std::move(Pages);
  return e;
}

TMirt_Effect Question(int32_t Text, std::vector<TEffectAnswer> Answers) {
  TMirt_Effect e;
  e.FType = 9;
  e.NumB = Text;
  e.Pairs = std::move(Answers);
  return e;
}

TMirt_Effect NoticeOf(int32_t Text) {
  TMirt_Effect e;
  e.FType = 14;
  e.NumB = Text;
  return e;
}

TMirt_Effect Conversation(int32_t Text) {
  TMirt_Effect e;
  e.FType = 28;
  e.List2 = {{0, Text}};
  return e;
}


TMirt_Effect Service(uint8_t Type, int32_t Number) {
  TMirt_Effect e;
  e.FType = Type;
  e.NumB = Number;
  return e;
}

// The map's scripted tables and texts, grown by each group of scripted
// objects.
struct SceneScript {
  std::vector<MapObjectFields> Objects;
  std::vector<EventFields> Events;
  std::vector<TMirt_Effect> Effects;
  std::vector<std::pair<int32_t, std::string>> Texts;
};

// An NPC whose press asks Question (its text Text); answer i runs the
// event of one effect, Services[i]. The texts take numbers from Text on.
void AddServiceNpc(SceneScript& S, uint16_t Slot, uint16_t Id, const char* Name, int32_t X, int32_t Y,
                   int32_t Text, const char* Ask,
                   const std::vector<std::pair<const char*, TMirt_Effect>>& Services) {
  MapObjectFields npc = Placed(Slot, 2, Id, Name, X, Y);
  npc.Events = {int32_t(S.Events.size())};
  S.Texts.emplace_back(Text, GB(Ask));
  std::vector<TEffectAnswer> answers;
  const int32_t firstEvent = int32_t(S.Events.size()) + 1;
  for (size_t i = 0; i < Services.size(); ++i) {
    S.Texts.emplace_back(Text + 1 + int32_t(i), GB(Services[i].first));
    answers.push_back({Text + 1 + int32_t(i), firstEvent + int32_t(i)});
  }
  S.Events.push_back({1, {}, {int32_t(S.Effects.size())}});
  S.Effects.push_back(Question(Text, answers));
  for (const auto& service : Services) {
    S.Events.push_back({1, {}, {int32_t(S.Effects.size())}});
    S.Effects.push_back(service.second);
  }
  S.Objects.push_back(std::move(npc));
}

// The trade scenarios' service NPCs on scene 1201 (slots 20 on, texts 200
// on), in a row east of the entry point.
void AddServiceNpcs(SceneScript& S) {
  AddServiceNpc(S, 20, 101, "杂货商人", 26, 9, 200, "客官要些什么?",
                {{"买卖货物", Service(10, 7)}, {"采购原料", Service(19, 37)}});
  AddServiceNpc(S, 21, 102, "钱庄掌柜", 33, 9, 210, "客官有何贵干?",
                {{"存钱", Service(19, 7)}, {"取物", Service(19, 10)}, {"存物", Service(19, 9)},
                 {"保险箱", Service(19, 152)}});
  AddServiceNpc(S, 22, 103, "镖局掌柜", 26, 14, 220, "镖局为您效劳",
                {{"托运货物", Service(19, 4)}, {"领取货物", Service(19, 5)}, {"邮差差事", Service(19, 3)},
                 {"交付信件", Service(19, 12)}});
  AddServiceNpc(S, 23, 105, "红娘", 33, 14, 230, "要看告白板吗?", {{"告白板", Service(19, 208)}});
  AddServiceNpc(S, 24, 10119, "宠物商人", 20, 11, 240, "宠物的事尽管问我",
                {{"宠物店", Service(19, 38)}, {"照顾鲨鱼", Service(19, 147)}, {"斗鱼房间", Service(19, 148)}});
}

// The mini-game NPCs: each row's effect, then, after the NPC's own events,
// the won and lost events of the type-26 rows, one notice each.
void AddMiniGameNpcs(SceneScript& S) {
  for (const TMiniGameNpc& npc : MiniGameNpcs()) {
    int32_t followUp = int32_t(S.Events.size()) + 1 + int32_t(npc.Rows.size());
    int32_t text = npc.Text + 1 + int32_t(npc.Rows.size());
    std::vector<std::pair<const char*, TMirt_Effect>> rows;
    std::vector<std::pair<int32_t, std::string>> notices;
    for (const TMiniGameRow& row : npc.Rows) {
      TMirt_Effect start = Service(row.Type, row.Number);
      if (row.Type == 26) {
        start.FBattle.WinEvent = followUp++;
        start.FBattle.LoseEvent = followUp++;
        for (const bool won : {true, false})
          notices.emplace_back(text++, GB(MiniGameFollowUpText(row, won).c_str()));
      }
      rows.emplace_back(row.Label, start);
    }
    AddServiceNpc(S, npc.Slot, npc.Id, npc.Name, npc.X, npc.Y, npc.Text, npc.Ask, rows);
    for (const auto& notice : notices) {
      S.Events.push_back({1, {}, {int32_t(S.Effects.size())}});
      S.Effects.push_back(NoticeOf(notice.first));
      S.Texts.push_back(notice);
    }
  }
}

// The luck scenarios' lottery keeper on scene 1201 (slot 43, texts 480 on).
void AddLuckNpc(SceneScript& S) {
  AddServiceNpc(S, 43, 106, "彩票掌柜", 14, 21, 480, "试试手气吧",
                {{"乐透选号", Service(19, 99)}, {"乐透开奖", Service(19, 100)}, {"拉霸选奖", Service(19, 160)},
                 {"欢喜拉霸", Service(19, 101)}, {"字花选号", Service(19, 27)}, {"字花兑奖", Service(19, 25)}});
}

// The ship scenarios' shipwright (texts 490 on): slot 44 of scene 1201, slot
// 0 of the harbour town 66.
void AddShipyardNpc(SceneScript& S, uint16_t Slot) {
  AddServiceNpc(S, Slot, 107, "船厂老板", 16, 9, 490, "客官要造船吗?",
                {{"造船厂", Service(19, 63)}, {"港口", Service(19, 64)}, {"补给港口", Service(19, 69)}});
}

// The keeper of headquarters 2 on the territory map 9603 (20-pixel units:
// the title does not end in "map").
std::string HeadquartersKeeperObjects() {
  MapObjectFields keeper = Placed(0, 2, 46010, "总坛管事", 40, 48);
  keeper.Events = {0};
  return PackMapObjects(BuildMapObjects("hq9603", {keeper}));
}

std::string HeadquartersKeeperEvents() {
  TMirt_Effect bookings;
  bookings.FType = 27;
  bookings.NumB = 4;  // the headquarters' bookings
  bookings.NumA = 2;  // of headquarters 2
  return PackMapObjects(BuildEventTables({{1, {}, {0}}}, {}, {bookings}));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_sample_events <data folder>\n");
    return 2;
  }
  std::string data = Files::FromNativePath(argv[1]);
  if (data.empty() || data.back() != '\\') data += '\\';
  Files::ForceDirectories(data + "pic");
  MapObjectFields wanderer = Placed(2, 2, 30002, "游方郎中", 26, 20);
  wanderer.ByteA = 2;
  // The areas: 40 x 40 pixels from their corner (trigger areas) or about
  // their centre (the encounter area), away from the NPCs' point.
  MapObjectFields encounter = Area(12, 1, 12, 25, {3});
  MapObjectFields steward = Placed(5, 2, 46004, "佣兵管家", 12, 16);
  steward.Events = {4};
  encounter.Rate = 100;
  TMirt_Condition always;
  always.Type = 7;
  SceneScript scene;
  scene.Objects = {Placed(0, 2, 41262, "铸造师傅", 18, 17), Placed(1, 2, 30001, "说书人", 10, 12), wanderer,
                   Placed(3, 2, 10001, "少林武僧", 8, 20), Placed(4, 3, 10002, "山猫", 22, 6),
                   Area(10, 0, 4, 25, {0}), Area(11, 0, 8, 25, {1, 2}), encounter, steward};
  scene.Events = {{1, {0}, {0}}, {1, {0}, {1}}, {1, {}, {2}}, {1, {}, {2}},
                  {1, {}, {3, 4}}, {1, {}, {5}}, {1, {}, {6}}};
  scene.Effects = {Conversation(100), Conversation(101), Conversation(102), Talk({-1, 110, 111, 112}),
                   Question(113, {{114, 5}, {115, 6}}), NoticeOf(116), NoticeOf(117)};
  scene.Texts = {{100, GB("客官请留步")}, {101, GB("此路不通")}, {102, GB("另有去处")},
                 {110, GB("少侠留步,在下佣兵管家。")}, {111, GB("有何指教?")},
                 {112, GB("近来江湖不太平,佣兵营正缺人手。")},
                 {113, GB("少侠可愿入营效力?")}, {114, GB("再考虑考虑")},
                 {115, GB("愿意效力")}, {116, GB("后会有期")},
                 {117, GB("欢迎加入佣兵营")}};
  AddServiceNpcs(scene);
  AddMiniGameNpcs(scene);
  AddLuckNpc(scene);
  AddShipyardNpc(scene, 44);
  // The harbour town's shipwright asks with the town's texts.
  SceneScript harbour;
  AddShipyardNpc(harbour, 0);
  MrgWriter archive;
  archive.Add("1201", PackMapObjects(BuildMapObjects("scene1201", scene.Objects)));
  archive.Add("9603", HeadquartersKeeperObjects());
  archive.Add("0066", PackMapObjects(BuildMapObjects("scene66", harbour.Objects)));
  archive.Write(data + "pic\\NpcMrg3.mrg");
  MrgWriter events;
  events.Add("1201", PackMapObjects(BuildEventTables(scene.Events, {always}, scene.Effects)));
  events.Add("9603", HeadquartersKeeperEvents());
  events.Add("0066", PackMapObjects(BuildEventTables(harbour.Events, {}, harbour.Effects)));
  events.Write(data + "pic\\EvtMrg3.mrg");
  MrgWriter texts;
  texts.Add("Text", BuildTextArchive(scene.Texts));
  texts.Write(data + "pic\\TextMrg.mrg");
  MrgWriter texts2;
  texts2.Add("Text2", BuildTextArchive({{101, GB("前方施工")}}));
  texts2.Write(data + "pic\\TextMrg2.mrg");
  return 0;
}
