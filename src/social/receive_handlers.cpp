// Receive handlers of organisations, sects and teams. Not built yet: each code
// has its named placeholder, and so has its range of message 151. Message 90
// handles its sub-code 3, the base attributes of character creation; message
// 185 the player master's teaching list and its study reply.
#include <cstring>
#include <string>

#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "shell/message_body.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_newrole.h"
#include "shell/wb_stage.h"
#include "skills/windows/StudyWugon.h"

namespace {

// Message 90: sub-code 3 carries seven new base attributes for the creation
// window; outside character creation it does nothing.
void OnCode90(Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
  if (Body.empty() || Body[0] != 3 || Body.size() < 8 || !Stage.FNewRoleForm) return;
  std::memcpy(Stage.FBaseAttributes, Body.data() + 1, 7);
  Stage.FNewRoleForm->ResetAttributes();
}

// Message 185 sub-code 12, the teaching list of the player master the own
// character goes to study with: repeated [art id:2][maximum level:2]. Other
// uses of the list belong to the master and apprentice windows.
void RecvTeachingList(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!CommandForm || !CommandForm->FMasterPickPending) return;
  const std::string list = Body.substr(1);
  std::vector<std::pair<int32_t, int32_t>> offered;
  const size_t n = BodyRecords(list, 0, 4);
  for (size_t i = 0; i < n; ++i) offered.emplace_back(BodyWord(list, 4 * i), BodyWord(list, 4 * i + 2));
  OpenStudyWindow(1, 0, OwnRole ? OwnRole->FMasterName : std::string(), offered);
}

// Message 185 sub-code 30, one study step under the player master: the five
// numbers of the body as the study reply text; ignored without a window.
void RecvStudyReply(Twb_StageCtrl&, uint8_t, const std::string& Body) {
  if (!StudyWugon) return;
  std::string text;
  text += std::to_string(BodyWord(Body, 1)) + "@";
  text += std::to_string(BodyWord(Body, 3)) + "@";
  text += std::to_string(uint32_t(BodyId(Body, 5))) + "@";
  text += std::to_string(BodyWord(Body, 9)) + "@";
  text += std::to_string(BodyWord(Body, 11)) + "@";
  StudyWugon->ApplyStudyReply(text);
}

}  // namespace

void Social::RegisterHandlers(ReceiveTable& Table) {
  for (int code : {42, 43, 44, 45, 46, 47, 78, 79, 80, 81, 82, 83, 84,
                   85, 86, 87, 88, 89, 91, 92, 119, 124, 133, 145, 173, 174,
                   179, 180, 191})
    Table.Placeholder(static_cast<uint8_t>(code), "OnCode" + std::to_string(code));
  Table.Register(90, "OnCode90", OnCode90);
  SubcodeTable& services = Table.Split(185, "OnCode185");
  services.Register(12, 12, "RecvTeachingList", RecvTeachingList);
  services.Register(30, 30, "RecvStudyReply", RecvStudyReply);
  // Message sending.
  Table.Subcodes(151).Placeholder(1, 10, "OnCode151");
  // Results of the social requests; 3-5 and 7-9 are the mail results.
  SubcodeTable& results = Table.Subcodes(26);
  results.Placeholder(0, 2, "HandleResultMessage");
  results.Placeholder(6, 6, "HandleResultMessage");
  results.Placeholder(10, 255, "HandleResultMessage");
}
