/*
 * Shows a player-founded sect from one message body and lets its master hand out the eight posts.
 * Open parses the body and builds text rows of fixed byte columns; painting, hit tests and clicks
 * then work on these rows by index, so the building and the cutting of a row must agree. In master
 * mode a click on a post asks for a name, the answer is checked and changes the window's own copy
 * of the post ids, and saving writes that copy to the sect directory and sends it. A click on a
 * person looks him up among the players online, makes him the chat target and closes the window.
 */
#include "social/sect/my_faction_member.h"

#include <algorithm>
#include <cstring>

#include "chat/notice.h"
#include "frame/wb_controlform.h"
#include "net/wb_msgsender.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "shell/wb_stage_type.h"
#include "social/sect/sect_labels.h"
#include "social/sect/sect_own.h"
#include "ui/dorv_menu.h"
#include "ui/dorv_textinput.h"
#include "ui/form_slot.h"
#include "ui/server_lists.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_faction.h"
#include "world/wb_player.h"

std::unique_ptr<TDorv_MyFactionMember> Dorv_MyFactionMember;

namespace {

// Rows stand 20 pixels apart, but the hit tests take just the upper 16, so a click in the gap
// between two rows hits neither.
constexpr int32_t MemberRowHeight = 20;
constexpr int32_t MasterRowsTop = 190, ViewRowsTop = 87;
// These counts also become the scroll bars' page rows; painting and hit tests loop over the same
// numbers, so they must change together.
constexpr int32_t MasterShown = 7, ViewShown = 12;
// Widths in bytes of GB text, where a Chinese character takes two: the command part holds six of
// them, the holder part eight.
constexpr size_t CommandPartBytes = 12, HolderPartBytes = 16;
constexpr TColor565 MemberWhite = 0xFFFF, MemberYellow = 0xFFE0, MemberHighlight = 0x07E0;
// Game times from 256 years on have no calendar text.
constexpr uint32_t CalendarKeLimit = 256u * 34560u;

// The limit is 8,847,360 ke: 8,847,359 still gives a date, 8,847,360 gives an empty text.
std::string CalendarText(uint32_t Ke) { return Ke < CalendarKeLimit ? GameTimeToText(Ke) : std::string(); }

// The part of a calendar text after "年".
std::string AfterYear(const std::string& Text) {
  const std::string year = GB("年");
  const size_t at = Text.find(year);
  // A text without the year sign comes back whole, so the empty text of a time past the limit
  // stays empty.
  return at == std::string::npos ? Text : Text.substr(at + year.size());
}

// The holder part of a post row: its bytes 13-28.
std::string HolderPart(const std::string& Row) {
  // substr throws when its start lies beyond the end, hence the length check. A holder part
  // shorter than 16 bytes is fine and comes back as it is.
  return Row.size() > CommandPartBytes ? Row.substr(CommandPartBytes, HolderPartBytes) : std::string();
}

// Removes the blanks that padded a name to its column, so that it can be looked up or edited.
std::string TrimRight(std::string Text) {
  while (!Text.empty() && Text.back() == ' ') Text.pop_back();
  return Text;
}

void MemberText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Text, int32_t Width = 300) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, MemberRowHeight, Text, true);
}

TDorv_ScrollBar* MemberScrollBar(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Length,
                                 int32_t UpTop) {
  auto* bar = new TDorv_ScrollBar(Window);
  bar->SetUpButtonPicture("scr001");
  bar->SetDownButtonPicture("scr002");
  bar->SetThumbPicture("scr003");
  bar->SetTrackPicture("vscrBG1");
  bar->SetBounds(Left, Top, 15, Length);
  bar->SetUpButtonBounds(Left, UpTop, 15, 15);
  // The lower button stands at 338 for the bars of both modes; just the upper end differs.
  bar->SetDownButtonBounds(Left, 338, 15, 15);
  return bar;
}

}  // namespace

TSectStatusRecord TSectStatusRecord::Read(const std::string& Data, size_t Offset) {
  // The record is copied into a zeroed buffer of the full 104 bytes, so the reader below cannot
  // run past the end. With a body of 60 bytes, PayDay at 57 gets three real bytes and a zero.
  std::string bytes(Bytes, '\0');
  if (Offset < Data.size()) bytes.replace(0, std::min(Bytes, Data.size() - Offset), Data, Offset, Bytes);
  TSectStatusRecord s;
  RecordReader r(bytes);
  // The skips keep the reader on the record's offsets, a short string taking its length byte plus
  // its capacity: 4 + 17 + 17 is 38, and 2 more reach the sect name at 40. Reading order and skips
  // must change together.
  r.Skip(4);
  r.Str(s.MasterName);
  r.Str(s.FounderName);
  r.Skip(2);
  r.Str(s.SectName);
  s.Money = r.U32();
  s.Expense = r.U32();
  s.PayDay = r.U32();
  s.FoundDate = r.U32();
  s.MemberCount = r.U16();
  s.Points = r.U8();
  s.SkillValue = r.U8();
  s.SkillCount = r.U32();
  for (int16_t& value : s.Features) value = r.I16();
  // The ten features end at 93 and the recall votes start at 94.
  r.Skip(1);
  s.RecallVotes = r.U16();
  s.MergeVotes = r.U16();
  r.Skip(2);
  s.MergeState = r.U16();
  return s;
}

// A mode other than 1 counts as view mode, so the tests for mode 1 in the other methods have just
// two cases.
TDorv_MyFactionMember::TDorv_MyFactionMember(uint8_t Mode) : FMode(Mode == 1 ? 1 : 2) {
  SetBounds(25, 80, 750, 408);
  SetBorderWidth(0);
  FPicture = MenuPictureNumber("teach01");
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(702, 25, 16, 16);
  close->OnMouseDown = [this] { Close(); };
  // Buttons and post scroll bar exist in master mode alone; in view mode their pointers stay null,
  // which is why Open tests FPostScroll first.
  if (FMode == 1) {
    FSaveButton = new Twb_Button(this);
    FSaveButton->FPicture = MenuPictureNumber("Buy002");
    FSaveButton->SetBounds(628, 60, 56, 30);
    FSaveButton->OnMouseDown = [this] { SavePosts(); };
    FReloadButton = new Twb_Button(this);
    FReloadButton->FPicture = MenuPictureNumber("Buy003");
    FReloadButton->SetBounds(628, 100, 56, 30);
    FReloadButton->OnMouseDown = [this] { ReloadPosts(); };
    FPostScroll = MemberScrollBar(this, 345, 162, 206, 161);
    FPostScroll->FPageRows = MasterShown;
    FMemberScroll = MemberScrollBar(this, 655, 162, 206, 161);
    FMemberScroll->FPageRows = MasterShown;
  } else {
    FMemberScroll = MemberScrollBar(this, 655, 63, 358, 62);
    FMemberScroll->FPageRows = ViewShown;
  }
}

TDorv_MyFactionMember::~TDorv_MyFactionMember() = default;

// A negative number brings its own minus from to_string, so it gets no sign here: 5 becomes +5 and
// -3 stays -3.
std::string TDorv_MyFactionMember::SignText(int16_t Value) { return Value >= 0 ? "+" : std::string(); }

void TDorv_MyFactionMember::Open(const std::string& Data) {
  // Each part is read only while bytes remain; a part cut short reads as
  // zeros, and only whole member records are taken.
  FStatus = TSectStatusRecord::Read(Data, 0);
  size_t at = TSectStatusRecord::Bytes;
  // The offset moves on by 17 even when a name is missing, so the member count is looked for at
  // 104 + 8 x 17 = 240 whatever the body holds.
  for (int32_t k = 0; k < PostCount; ++k, at += HolderNameBytes) {
    FHolderNames[k].clear();
    if (at >= Data.size()) continue;
    TShortString<16> slot;
    // A name cut short copies just the bytes that are there, so the copy stays within the data.
    const size_t have = std::min(HolderNameBytes, Data.size() - at);
    std::memcpy(slot.FBytes, Data.data() + at, have);
    FHolderNames[k] = slot.Text();
  }
  FMembers.clear();
  if (at + 2 <= Data.size()) {
    RecordReader r(Data, at);
    const size_t count = r.U16();
    // The count in the body is not relied on: if it says 10 but 100 bytes remain, 100 / 27 gives 3
    // records.
    const size_t whole = std::min(count, r.Remaining() / TSectMemberRecord::Bytes);
    for (size_t k = 0; k < whole && k < MostMembers; ++k) {
      TShortString<16> name;
      TShortString<8> title;
      r.Str(name);
      r.Str(title);
      FMembers.push_back({name.Text(), title.Text(), r.U8()});
    }
  }
  std::vector<std::string> posts;
  // Command n has the holders 2n - 2 and 2n - 1, for command 3 the names 4 and 5. The second row
  // leaves the command part blank but keeps its width, so that holders start at byte 12 in both.
  for (int32_t n = 1; n <= 4; ++n) {
    posts.push_back(PadRight(SectCommandName(n), CommandPartBytes) +
                    PadRight(FHolderNames[2 * n - 2], HolderPartBytes));
    posts.push_back(std::string(CommandPartBytes, ' ') + PadRight(FHolderNames[2 * n - 1], HolderPartBytes));
  }
  std::vector<std::string> members;
  // The name is padded to 16 bytes because a click takes the first 16 bytes of the row as the
  // name; title and trainee mark follow it.
  for (const TSectMemberRecord& m : FMembers)
    members.push_back(PadRight(m.Name, 16) + m.Title + (m.Formal != 1 ? GB("(见习生)") : std::string()));
  FPostRows.clear();
  FMemberRows.clear();
  if (FMode == 1) {
    FPostRows = posts;
    FMemberRows = members;
    // The body carries the holders' names but not their ids, so the ids come from the sect
    // directory.
    ReloadPosts();
  } else {
    // View mode puts everything into one list: heading at 0, posts at 1 to 8, second heading at 9,
    // members from 10 on. MouseDown and DrawViewPanel rely on these numbers.
    FMemberRows.push_back(GB("    指令    负责人员"));
    FMemberRows.insert(FMemberRows.end(), posts.begin(), posts.end());
    FMemberRows.push_back(std::string(10, ' ') + GB("门派人员清单"));
    FMemberRows.insert(FMemberRows.end(), members.begin(), members.end());
  }
  const std::string pay = CalendarText(FStatus.PayDay);
  // The master panel shows the pay day without its year; the view panel shows the full date.
  FPayDayText = FMode == 1 ? AfterYear(pay) : pay;
  FFoundDateText = CalendarText(FStatus.FoundDate);
  for (int32_t k = 0; k < 10; ++k) FSignTexts[k] = SignText(FStatus.Features[k]);
  // The item counts are set after the rows are complete, since they tell the bars how far the
  // lists reach.
  if (FPostScroll) FPostScroll->SetItemCount(int32_t(FPostRows.size()));
  FMemberScroll->SetItemCount(int32_t(FMemberRows.size()));
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

// Gives the window up through the pointer that owns it. SavePosts and TalkTo therefore call this
// as their last step and touch no member afterwards.
void TDorv_MyFactionMember::Close() { DisposeFormSlot(Dorv_MyFactionMember, this); }

void TDorv_MyFactionMember::ReloadPosts() {
  const Twb_Faction* sect = SectRecord(OwnSectId());
  // Without a record of the own sect the ids stay as they are.
  if (!sect) return;
  std::copy(std::begin(sect->FOfficerIds), std::end(sect->FOfficerIds), FPostIds);
}

void TDorv_MyFactionMember::SavePosts() {
  // The directory takes the new posts at once, so ReloadPosts in a window opened later starts from
  // the saved ids.
  if (Twb_Faction* sect = SectRecord(OwnSectId()))
    std::copy(std::begin(FPostIds), std::end(FPostIds), sect->FOfficerIds);
  std::string payload;
  // Eight ids of 4 bytes in post order make a payload of 32 bytes; a vacant post goes out as 0.
  for (const int32_t id : FPostIds) payload += Twb_MsgSender::IntToLEBytes4(id);
  if (MsgSender) MsgSender->SendFactionCommand(7, payload);
  Notice("权责分配设定完成");
  Close();
}

bool TDorv_MyFactionMember::IsPartnerHolder(int32_t Post, int32_t PlayerId) const {
  if (Post < 0 || Post >= PostCount) return false;
  // Flipping the lowest bit gives the other post of the pair: 4 and 5 belong together, as do 6 and
  // 7. The range check before it keeps the index inside the array.
  return FPostIds[Post ^ 1] == PlayerId;
}

bool TDorv_MyFactionMember::HoldsThreePosts(int32_t PlayerId) const {
  // Counts in the window's working copy, so posts given but not yet saved count as well.
  return std::count(std::begin(FPostIds), std::end(FPostIds), PlayerId) >= 3;
}

bool TDorv_MyFactionMember::IsTrainee(const std::string& Name) const {
  // Compares by name, as the list has no ids; a player who is not in the list is not taken for a
  // trainee.
  return std::any_of(FMembers.begin(), FMembers.end(),
                     [&](const TSectMemberRecord& m) { return m.Name == Name && m.Formal == 0; });
}

void TDorv_MyFactionMember::OnHolderEntered(bool OK, const std::string& Name) {
  const int32_t post = FSelected;
  // The post was chosen by the click before the question, so it is checked again against the ids
  // and the rows before either is indexed.
  if (!OK || post < 0 || post >= PostCount || size_t(post) >= FPostRows.size()) return;
  std::string& row = FPostRows[size_t(post)];
  // Copied out first, because row is a reference into the list and is overwritten below.
  const std::string command = row.substr(0, CommandPartBytes);
  // The prompt asks for a blank to clear the post: an answer of blanks
  // only clears it as an empty one does.
  if (Trim(Name).empty()) {
    row = command + std::string(HolderPartBytes, ' ');
    FPostIds[post] = 0;
    return;
  }
  const Twb_Player* player = SectPlayerByName(Name);
  // The checks run in this order and the first that fails gives its notice. Row and id are written
  // after the last of them, so a refused name leaves the post as it was.
  if (!player) return Notice("此人不在线上");
  if (IsPartnerHolder(post, player->FId)) return Notice("同一指令不能同一个人");
  if (HoldsThreePosts(player->FId)) return Notice("一人最多只能有三项指令");
  // Uses the name of the player found instead of the typed text, so the comparison does not hang
  // on how it was typed.
  if (IsTrainee(player->GetName())) return Notice("不能设定见习生");
  // The typed name is not padded here; HolderPart accepts a shorter rest and cuts a longer one at
  // 16 bytes.
  row = command + Name;
  FPostIds[post] = player->FId;
}

void TDorv_MyFactionMember::AskHolder(int32_t Post) {
  // One input at a time: while the form exists, another click on a post opens nothing.
  if (Dorv_TextInputForm) return;
  Dorv_TextInputForm = std::make_unique<TDorv_TextInputForm>(0);
  TDorv_TextInputForm& input = *Dorv_TextInputForm;
  if (MenuHandler) MenuHandler->AddForm(&input);
  // Trainees are left out of the suggestions, as OnHolderEntered would refuse them. A name can
  // still be typed freely, so that check stays necessary.
  for (const TSectMemberRecord& m : FMembers)
    if (m.Formal != 0) input.FList->push_back(m.Name);
  input.FPopup->SetItemCount(int32_t(input.FList->size()));
  // Two posts share a command: posts 4 and 5 both give 4 / 2 + 1 = 3.
  const std::string command = SectCommandName(Post / 2 + 1);
  input.ShowInput(GB("请输入指令「") + command + GB("」的负责人员(清除此栏位请输入空白)"),
                  [this](bool OK, const std::string& Text) { OnHolderEntered(OK, Text); },
                  TDialogOwner(*this));
  // The present holder is put into the editor without his padding; for a vacant post the editor is
  // left alone.
  const std::string holder = TrimRight(HolderPart(FPostRows[size_t(Post)]));
  if (!holder.empty() && input.FEditor) input.FEditor->SetText(holder);
}

void TDorv_MyFactionMember::TalkTo(const std::string& Name) {
  // The name comes cut from a row and may still carry padding, so it is cleaned before the search.
  // If nobody is found, the window stays open.
  const Twb_Player* player = SectPlayerByName(CleanNameText(Name));
  if (!player) return Notice("此人不在线上");
  if (ControlForm) ControlForm->SetTalkTarget(player->FId);
  Close();
}

int32_t TDorv_MyFactionMember::PostRowAt(int32_t X, int32_t Y) const {
  // In view mode this gives -1, so the callers need no mode test before using a post row or
  // FPostScroll.
  if (FMode != 1 || X < FLeft + 171 || X > FLeft + 299) return -1;
  const int32_t first = FPostScroll ? FPostScroll->FTopIndex : 0;
  for (int32_t k = 0; k < MasterShown && first + k < int32_t(FPostRows.size()); ++k) {
    const int32_t top = FTop + MasterRowsTop + MemberRowHeight * k;
    // The result is the index in the list, not on the screen. With the window at top 80 and the
    // list scrolled by 1, Y = 310 lies in the third row shown and gives post 3.
    if (Y >= top && Y < top + 16) return first + k;
  }
  return -1;
}

int32_t TDorv_MyFactionMember::MemberRowAt(int32_t X, int32_t Y) const {
  // The clickable width depends on the mode: in master mode it ends at 518, well before the scroll
  // bar at 655.
  const int32_t right = FMode == 1 ? 518 : 600;
  if (X < FLeft + 390 || X > FLeft + right) return -1;
  const int32_t shown = FMode == 1 ? MasterShown : ViewShown;
  const int32_t top0 = FMode == 1 ? MasterRowsTop : ViewRowsTop;
  const int32_t first = FMemberScroll->FTopIndex;
  for (int32_t k = 0; k < shown && first + k < int32_t(FMemberRows.size()); ++k) {
    const int32_t top = FTop + top0 + MemberRowHeight * k;
    if (Y >= top && Y < top + 16) return first + k;
  }
  return -1;
}

void TDorv_MyFactionMember::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  // Cleared first, so that a click elsewhere leaves no old post selected for a later answer.
  FSelected = -1;
  if (FMode == 1) {
    const int32_t post = PostRowAt(X, Y);
    if (post >= 0) {
      FSelected = post;
      return AskHolder(post);
    }
    const int32_t member = MemberRowAt(X, Y);
    if (member >= 0) return TalkTo(FMemberRows[size_t(member)].substr(0, 16));
    return Twb_Form::MouseDown(Shift, X, Y);
  }
  const int32_t row = MemberRowAt(X, Y);
  // Rows 0 and 9 are the headings; 1-8 the posts, then the members.
  if (row < 1 || row == 9) return Twb_Form::MouseDown(Shift, X, Y);
  const std::string& text = FMemberRows[size_t(row)];
  // In a post row the name stands in the holder part from byte 12, in a member row at the very
  // start.
  TalkTo(row <= 8 ? TrimRight(HolderPart(text)) : text.substr(0, 16));
}

void TDorv_MyFactionMember::DrawMasterPanel() const {
  const char* const labels[10] = {"门派名称", "门派掌门", "门派金钱", "门派支出", "门派付款日",
                                  "未分配门派点数", "技能次数", "技能值累计", "门派人数", "罢免票数"};
  // Labels and values are matched by position, so an entry added or moved in one array needs the
  // same change in the other.
  const std::string values[10] = {FStatus.SectName.Text(),
                                  FStatus.MasterName.Text(),
                                  std::to_string(FStatus.Money),
                                  std::to_string(FStatus.Expense),
                                  FPayDayText,
                                  std::to_string(FStatus.Points),
                                  std::to_string(FStatus.SkillCount),
                                  std::to_string(FStatus.SkillValue),
                                  std::to_string(FStatus.MemberCount),
                                  std::to_string(FStatus.RecallVotes)};
  for (int32_t k = 0; k < 10; ++k) {
    // Two columns of five: k = 7 goes to x 330 and the third line, 40 + 20 x 2 = 80 below the
    // window's top.
    const int32_t x = FLeft + (k < 5 ? 60 : 330), y = FTop + 40 + MemberRowHeight * (k % 5);
    MemberText(x, y, MemberYellow, GB(labels[k]), 130);
    MemberText(x + 120, y, MemberWhite, values[k], 160);
  }
  MemberText(FLeft + 75, FTop + 165, MemberYellow, GB("指令"));
  MemberText(FLeft + 171, FTop + 165, MemberYellow, GB("负责人员"));
  MemberText(FLeft + 390, FTop + 165, MemberYellow, GB("门派人员清单"));
  const int32_t firstPost = FPostScroll->FTopIndex;
  // The same first row, spacing and limits as in PostRowAt; if they drift apart, a click lands on
  // a different post from the one shown.
  for (int32_t k = 0; k < MasterShown && firstPost + k < int32_t(FPostRows.size()); ++k) {
    const std::string& row = FPostRows[size_t(firstPost + k)];
    const int32_t y = FTop + MasterRowsTop + MemberRowHeight * k;
    MemberText(FLeft + 75, y, MemberWhite, row.substr(0, CommandPartBytes), 96);
    MemberText(FLeft + 171, y, MemberWhite, HolderPart(row), 128);
  }
  const int32_t firstMember = FMemberScroll->FTopIndex;
  for (int32_t k = 0; k < MasterShown && firstMember + k < int32_t(FMemberRows.size()); ++k)
    MemberText(FLeft + 390, FTop + MasterRowsTop + MemberRowHeight * k, MemberWhite,
               FMemberRows[size_t(firstMember + k)], 260);
}

void TDorv_MyFactionMember::DrawViewPanel() const {
  const char* const labels[10] = {"门派名称_", "开山祖师_", "门派掌门_", "并派票数：", "门派金钱_",
                                  "门派支出_", "门派人数_", "罢免票数_", "门派付款日_", "创派日期_"};
  const std::string values[10] = {FStatus.SectName.Text(),  FStatus.FounderName.Text(),
                                  FStatus.MasterName.Text(), std::to_string(FStatus.MergeVotes),
                                  std::to_string(FStatus.Money), std::to_string(FStatus.Expense),
                                  std::to_string(FStatus.MemberCount),
                                  std::to_string(FStatus.RecallVotes), FPayDayText, FFoundDateText};
  MemberText(FLeft + 40, FTop + 45, MemberYellow, GB("门派基本状况"));
  for (int32_t k = 0; k < 10; ++k)
    MemberText(FLeft + 40, FTop + 65 + 18 * k, MemberWhite, GB(labels[k]) + values[k], 320);
  const int32_t featuresTop = FTop + 250;
  MemberText(FLeft + 40, featuresTop, MemberYellow, GB("门派特色"));
  MemberText(FLeft + 40, featuresTop + 18, MemberWhite,
             GB("未分配门派点数_") + std::to_string(FStatus.Points), 320);
  MemberText(FLeft + 40, featuresTop + 36, MemberWhite, GB("技能值累计_") + std::to_string(FStatus.SkillValue), 320);
  MemberText(FLeft + 40, featuresTop + 54, MemberWhite, GB("技能次数_") + std::to_string(FStatus.SkillCount), 320);
  // Five features to a line: k = 7 stands 60 x 2 = 120 to the right on the second line, 76 + 18 =
  // 94 below the heading.
  for (int32_t k = 0; k < 10; ++k)
    MemberText(FLeft + 40 + 60 * (k % 5), featuresTop + 76 + 18 * (k / 5), MemberWhite,
               SectFeatureName(k + 1) + FSignTexts[k] + std::to_string(FStatus.Features[k]), 60);
  const int32_t first = FMemberScroll->FTopIndex;
  // Rows 0 to 8, the first heading and the posts, are yellow; the second heading and the members
  // are white.
  for (int32_t k = 0; k < ViewShown && first + k < int32_t(FMemberRows.size()); ++k)
    MemberText(FLeft + 390, FTop + ViewRowsTop + MemberRowHeight * k, first + k <= 8 ? MemberYellow : MemberWhite,
               FMemberRows[size_t(first + k)], 260);
}

void TDorv_MyFactionMember::Paint() {
  // The pictures go first, as the panels' texts are drawn over them.
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPicture(MenuPictureNumber("teach07"), FLeft + 30, FTop + 35, true);
  if (FMode == 1) {
    DrawMasterPanel();
  } else {
    DrawMenuPicture(MenuPictureNumber("amuse22"), FLeft + 30, FTop + 245, true);
    DrawViewPanel();
  }
}

void TDorv_MyFactionMember::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The row under the mouse is drawn a second time in the highlight colour, over the one Paint has
  // just drawn.
  const int32_t post = PostRowAt(Handler.FMouseX, Handler.FMouseY);
  if (post >= 0) {
    // PostRowAt gave a list index; taking off the first shown row turns it back into a line on the
    // screen. A result of 0 or more implies master mode, so FPostScroll exists.
    const int32_t y = FTop + MasterRowsTop + MemberRowHeight * (post - FPostScroll->FTopIndex);
    DrawControlText(0, FLeft + 171, y, 0, MemberHighlight, 0xF800, 128, MemberRowHeight,
                    HolderPart(FPostRows[size_t(post)]), false);
  }
  const int32_t member = MemberRowAt(Handler.FMouseX, Handler.FMouseY);
  if (member >= 0) {
    const int32_t top0 = FMode == 1 ? MasterRowsTop : ViewRowsTop;
    const int32_t y = FTop + top0 + MemberRowHeight * (member - FMemberScroll->FTopIndex);
    DrawControlText(0, FLeft + 390, y, 0, MemberHighlight, 0xF800, 260, MemberRowHeight,
                    FMemberRows[size_t(member)], false);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The children come last, so buttons and scroll bars lie above the panel and the highlighted
  // rows.
  PaintChildren(Handler);
}
