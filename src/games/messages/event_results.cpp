// The answers of a single code each: the bounty hunter's licence (116), the
// map's fireworks and written fireworks (177) and the server's result for a
// map event that waits for it (125).
#include <string>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "scene/map_shows_api.h"
#include "games/messages/message_handlers.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "shell/message_body.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "social/services/bounty_hunter.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr uint16_t HunterLicence = 40147;

// 116: [result]. The licence comes with its full charges; whatever the
// result, the bounty hunter's handler has done its work.
void HandleHunterLicence(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t result = BodyByte(Body, 0);
  if (result == 1) {
    Notice("您已成功领取赏金猎人执照");
    if (OwnRole) OwnRole->AddItem(HunterLicence, 0, ItemRow(HunterLicence).FullCharges, 0);
  }
  if (result == 2) Notice("您身上已经有赏金猎人执照了");
  if (result == 3) Notice("无法领取");
  VW_PrizeHunterHandle.reset();
}

// The particles of a written firework's opening burst, by the text's
// length in bytes.
int32_t BurstOfText(size_t Length) {
  const size_t groups = Length / 8;
  return groups < 4 ? 8 : groups < 8 ? 16 : groups < 12 ? 24 : 32;
}

// 177: [kind]; kinds 1, 2 and 5 go on with [x:4][y:4][a][b] (a map point,
// never negative), 2 and 3 with the text to the end. 1 one burst at the
// point; 2 a written firework there (colour a), 3 one over the own man; 4
// a full show of random bursts, 5 of style b, 6 of a random style.
void HandleMapSpectacle(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  const uint8_t kind = BodyByte(Body, 0);
  int32_t x = 0, y = 0;
  uint8_t a = 0, b = 0;
  size_t text = 1;
  if (kind == 1 || kind == 2 || kind == 5) {
    RecordReader r(Body, 1);
    x = r.I32();
    y = r.I32();
    if (x < 0 || y < 0) throw ERangeError("negative point");
    a = r.U8();
    b = r.U8();
    text = 11;
  }
  if (!MapCtrl) return;
  Twb_MapCtrl& map = *MapCtrl;
  // The fireworks go up at the point: one off the map (near 2^31, say) has
  // no place there, and its sums with the view would leave the int32 range.
  if ((kind == 1 || kind == 2) && !map.OnMap(x, y)) throw ERangeError("a show's point off the map");
  map.FShowStyle = 0;
  switch (kind) {
    case 1:
      map.FShowStep = 1000;
      map.FShowOn = 1;
      map.StartFireworks(x - map.FViewLeft, y - map.FViewTop, a, b);
      break;
    case 2: case 3: {
      const std::string words = BodyRest(Body, text);
      int32_t burst = 8;
      if (kind == 3) {
        const Twb_Man* own = OwnMan();
        if (!own) return;
        x = own->GetX();
        y = own->GetY();
        burst = BurstOfText(words.size());
      }
      const TMapShowsApi& shows = MapShows();
      const bool started = shows.StartCharFirework &&
                           (kind == 2 ? shows.StartCharFirework(1, x, y, a, words) != 0
                                      : shows.StartCharFirework(2, x, y, 5, words) != 0);
      if (started && ParticleSystem) ParticleSystem->AddFireworkBurst(x, y, burst, 0);
      break;
    }
    case 4: case 5: case 6:
      map.FShowStep = 0;
      map.FShowOn = 1;
      if (kind == 5) map.FShowStyle = b;
      if (kind == 6) map.FShowStyle = uint8_t(1 + Random(3));
      break;
    default: break;
  }
}

}  // namespace

void Games::RegisterEventResults(ReceiveTable& Table) {
  Table.Register(116, "HandleHunterLicence", HandleHunterLicence);
  Table.Register(177, "HandleMapSpectacle", HandleMapSpectacle);
  // The server's result for a map event sent for confirmation.
  Table.Register(125, "HandleEventPackReply", [](Twb_StageCtrl&, uint8_t, const std::string& Body) {
    if (EventPack) EventPack->HandleConfirmation(Body);
  });
}
