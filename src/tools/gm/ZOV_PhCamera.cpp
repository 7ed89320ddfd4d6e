/*
 * Builds a fixed-size block of masked numbers and reversed texts describing a screenshot and
 * writes it next to the picture. The hook makes the writer, which builds the bytes, writes them
 * and then destroys itself. Records 0 to 3 hold the general facts, record 4 the own character, and
 * those from 5 on the others, taken from the map view or from the battle. One random draw masks
 * the whole block and can be recovered from record 0, so the block can be unmasked without
 * anything else.
 */
#include "tools/gm/ZOV_PhCamera.h"

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "engine/CommonUtils.h"
#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/files.h"
#include "platform/random.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"
#include "world/wb_npc.h"

std::unique_ptr<ZOV_PhCamera> PhCamera;

namespace {

constexpr int32_t BoxHalfWidth = 400, BoxHalfHeight = 300;
constexpr int32_t NpcIdBase = 100000000;
constexpr int32_t MostNpcs = 3200;

// The 37-byte records of the file.
class TInfoRecords {
public:
  // Starting from zeros means a record that is not filled reads as all zero bytes.
  TInfoRecords() : FBytes(ZOV_PhCamera::FileSize, '\0') {}
  void Numbers(size_t Record, int32_t A, int32_t B, int32_t C) {
    Put(Record, 0, A);
    Put(Record, 4, B);
    Put(Record, 8, C);
  }
  // The text's bytes reversed, then its first 24.
  void Text(size_t Record, const std::string& Text) {
    std::string reversed;
    ReverseText(Text, reversed);
    // Cutting after the reversal keeps the end of the text: of 30 bytes the last 24 stay. A caller
    // that wants the first 24 has to cut the text itself beforehand.
    reversed.resize(std::min(reversed.size(), ZOV_PhCamera::TextSize));
    char* at = &FBytes[Record * ZOV_PhCamera::RecordSize + 12];
    // Clears the length byte and all 24 text bytes, since record 4 can be written twice and a
    // shorter name must not leave the tail of a longer one.
    std::fill(at, at + 1 + ZOV_PhCamera::TextSize, '\0');
    at[0] = char(reversed.size());
    std::copy(reversed.begin(), reversed.end(), at + 1);
  }
  const std::string& Bytes() const { return FBytes; }

private:
  // Stores the value low byte first, so 440 becomes B8 01 00 00, whatever the byte order of the
  // machine.
  void Put(size_t Record, size_t Offset, int32_t Value) {
    const uint32_t v = uint32_t(Value);
    for (size_t k = 0; k < 4; ++k) FBytes[Record * ZOV_PhCamera::RecordSize + Offset + k] = char(v >> (8 * k));
  }
  std::string FBytes;
};

// Masked sums wrap as the 32-bit values they are.
int32_t Wrap(int64_t Value) { return int32_t(uint32_t(uint64_t(Value))); }

// Names go in as the client holds them, in GB, whatever characters the
// player shows: a BIG5-to-GB pass over a GB name would turn it into other
// characters; the head record already tells the display setting.
void Entry(TInfoRecords& Records, size_t Record, int32_t M, int32_t Id, int32_t X, int32_t Y,
           const std::string& Name) {
  // The sums are made in 64 bits so that they can't overflow before Wrap. A reader undoes the XOR
  // first, then the additions. With M 17 and X 1000: 1000 + 17 + 224 = 1241, and 1241 ^ 0xE5 =
  // 1084.
  Records.Numbers(Record, Wrap(int64_t(M) * M + Id + 0x4B7E2) ^ 0x9A3F5, Wrap(int64_t(X) + M + 0xE0) ^ 0xE5,
                  Wrap(int64_t(Y) + M + 0xD0) ^ 0xB9);
  Records.Text(Record, Name);
}

std::string ServerAddress() {
  if (!Commute) return std::string();
  // The match socket counts only when its flag is set and it exists; otherwise the game socket is
  // taken.
  const ClientSocket* socket =
      Commute->FUseMatchSocket && Commute->FMatchSocket ? Commute->FMatchSocket.get() : Commute->FGameSocket.get();
  return socket ? socket->Address : std::string();
}

bool InBox(int32_t X, int32_t Y, int32_t CentreX, int32_t CentreY) {
  // The left and top edges belong to the box, the right and bottom ones don't: around X 1000 it
  // spans 600 to 1399.
  return X >= CentreX - BoxHalfWidth && X < CentreX + BoxHalfWidth && Y >= CentreY - BoxHalfHeight &&
         Y < CentreY + BoxHalfHeight;
}

}  // namespace

std::vector<ZOV_PhCamera::TViewEntry> ZOV_PhCamera::CollectViewEntries() const {
  std::vector<TViewEntry> entries;
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own) return entries;
  const int32_t ox = own->GetX(), oy = own->GetY();
  const int32_t viewLeft = MapViewLeft(), viewTop = MapViewTop();
  // Men come first, so in a crowded place they take the room before the NPCs do.
  for (int i = 0; i < wb_Mans->UsedCount && entries.size() < MostViewEntries; ++i) {
    const Twb_Man* man = wb_Mans->GetMan(i);
    if (!man || man == own || man->NowMap != own->NowMap || man->FCartId != 0) continue;
    if (!InBox(man->GetX(), man->GetY(), ox, oy)) continue;
    // Cutting here, before Text reverses, keeps the first 24 bytes of the name.
    entries.push_back({man->FId, man->GetX() - viewLeft, man->GetY() - viewTop, man->GetName().substr(0, TextSize)});
  }
  if (!NPCManager) return entries;
  const int32_t npcs = std::min(NPCManager->FUsedCount, MostNpcs);
  for (int32_t i = 0; i < npcs && entries.size() < MostViewEntries; ++i) {
    const Twb_NPC* npc = NPCManager->GetNpc(i);
    if (!npc || !npc->FVisible || !InBox(npc->FPosX, npc->FPosY, ox, oy)) continue;
    // The base keeps NPC ids apart from the players' in the same field: NPC 300 is written as
    // 100000300.
    entries.push_back({npc->FNpcId + NpcIdBase, npc->FPosX - viewLeft, npc->FPosY - viewTop,
                       npc->FName.substr(0, TextSize)});
  }
  return entries;
}

std::string ZOV_PhCamera::BuildInfo(uint8_t Mode, double Time) const {
  const TSceneMode scene = SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::NoScene;
  const bool battle = scene == TSceneMode::Battle && Mode == 2 && DZ_Fight;
  const bool view = scene == TSceneMode::OpenMap || (scene == TSceneMode::Town && Mode == 1);
  if (!battle && !view) return std::string();

  // Drawn once per file: record 0 carries m, and the masks of records 3 and up need the same
  // value.
  const int32_t m = Random(30);
  TInfoRecords records;
  records.Numbers(0, (m + 0xF1) ^ 0xBA, (Mode + 0xF9) ^ 0xF6, IsSimplifiedChinese(false) ? 202 : 193);
  records.Text(0, DateTimeToDisplayText(Time));
  records.Text(1, ServerAddress());
  std::string local;
  GetLocalIpAddress(local);
  records.Text(2, local);
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (own) {
    // SceneCtrl is set here: without it the scene is NoScene and the method has already returned.
    const int32_t shownX = own->GetX() + SceneCtrl->FWorldX, shownY = own->GetY() + SceneCtrl->FWorldY;
    records.Numbers(3, Wrap(int64_t(m) * m + own->NowMap + 0x9B7) ^ 0x93DA, Wrap(int64_t(shownX) + m + 0xCF) ^ 0xB1,
                    Wrap(int64_t(shownY) + m + 0x3B) ^ 0xEF);
    Entry(records, 4, m, own->FId, own->GetX() - MapViewLeft(), own->GetY() - MapViewTop(), own->GetName());
  }
  records.Text(3, StageCtrl ? StageCtrl->FServerTimeText : std::string());

  size_t next = 5;
  if (battle) {
    // Fills FAllFighters from the two camps' lists, so it must run before the loop below.
    DZ_Fight->MergeActorLists();
    const int32_t count =
        std::min<int32_t>(int32_t(DZ_Fight->FSlotCount1) + DZ_Fight->FSlotCount2, 2 * TDZ_Fight::kCampSlots);
    for (int32_t i = 0; i < count; ++i) {
      const Human& f = DZ_Fight->FAllFighters[i];
      if (!f.FPresent || f.FDead) continue;
      // In battle a fighter stands by its cell: column, then row.
      if (own && f.FId == own->FId) {
        // Replaces the map position written to record 4 above. If the own fighter is absent or
        // dead, that position stays.
        Entry(records, 4, m, f.FId, f.FCellY, f.FCellX, f.FName.Str());
        continue;
      }
      // The file has room for 251 others: the rest are left out.
      if (next >= RecordCount) continue;
      Entry(records, next++, m, f.FId, f.FCellY, f.FCellX, f.FName.Str());
    }
  } else {
    // Needs no bound check: at most 250 entries from record 5 on end at record 254.
    for (const TViewEntry& e : CollectViewEntries()) Entry(records, next++, m, e.Id, e.X, e.Y, e.Name);
  }
  return records.Bytes();
}

std::string ZOV_PhCamera::InfoFilePath(const std::string& BmpPath) {
  // Only the file name's dot counts: a dot in a folder name is not an
  // extension.
  const size_t slash = BmpPath.find_last_of("\\/");
  const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const size_t dot = BmpPath.find('.', nameStart);
  return BmpPath.substr(0, dot == std::string::npos ? BmpPath.size() : dot) + ".psf";
}

void ZOV_PhCamera::WriteInfoFile(const std::string& BmpPath, uint8_t Mode, double Time) {
  const std::string bytes = BuildInfo(Mode, Time);
  // An empty result is written too and leaves a file of 0 bytes.
  Files::WriteAllAtomic(InfoFilePath(BmpPath), bytes);
  // Destroys this object when it is the one in PhCamera, so it must stay the last statement.
  ReleaseInstance();
}

void ZOV_PhCamera::ReleaseInstance() { PhCamera.reset(); }

void WriteScreenshotInfo(const std::string& BmpPath, int32_t Mode, double Time) {
  if (!PhCamera) PhCamera = std::make_unique<ZOV_PhCamera>();
  PhCamera->WriteInfoFile(BmpPath, uint8_t(Mode), Time);
}
