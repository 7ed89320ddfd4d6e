/*
 * Reads two 32-bit values in order, an art id and then a gain, and shows them as a notice. A zero
 * in either, no KFManager or an empty art name gives none.
 */
#include "skills/art_proficiency.h"

#include "chat/notice.h"
#include "chat/notice_message.h"
#include "net/wb_netcommon.h"
#include "skills/kungfu/TVW_KF_Unit.h"

void RecvArtProficiency(const std::string& Rest) {
  NetReader.SetBuffer(Rest, 1);
  const uint32_t artId = NetReader.ReadLongWord();
  const uint32_t gain = NetReader.ReadLongWord();
  if (artId == 0 || gain == 0 || !KFManager) return;
  const std::string name = KFManager->GetKFName(int32_t(artId));
  if (!name.empty()) Notice(FormatNoticeNumber("武功<%s>获得熟练度%lld", name, gain));
}
