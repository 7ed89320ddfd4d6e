#pragma once
// List windows of the chat subsystem that the toolkit's dialogs use.
//
// Least form until the chat subsystem is built: the drop-down list of names
// (Ttul_AirLightList) with its two parallel text lists, first row and
// selection, whose mode 3 hands a picked name to the text input with a
// friend list; and the chat-list editor (TDorv_StopListen), which only
// remembers the page it was opened on. Their drawing, scrolling and the
// friend file's update belong to the chat subsystem's own work. The friend
// list's rows (the friend file, the known organisations) are handed to the
// text input through ChatFriendLists.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Ttul_AirLightList : public Twb_PopForm {
public:
  explicit Ttul_AirLightList(const std::string& PictureName);

  std::vector<std::string> FNames;  // GB
  std::vector<std::string> FMarks;  // GB, one per name
  int32_t FTopRow = 0;
  int32_t FSelected = -1;
  int32_t FVisibleRows = 0;
  uint8_t FMode = 0;

  // Shows the list as the current pop-up, serving Mode.
  void Open(uint8_t Mode);
  // The player picks row Row (0-based): in mode 3 the name goes into the
  // text input with a friend list. Rows outside the list do nothing.
  void PickRow(int32_t Row);
};

class TDorv_StopListen : public Twb_Form {
public:
  int32_t FPage = 0;
  // Opens the editor on Page (2: the friend list) showing List.
  void OpenPage(int32_t Page, int32_t List);
  // The list data the server sends for the editor's page (kept until the
  // editor reads it).
  void ApplyList(const std::string& Data) { FListData = Data; }
  std::string FListData;
};

// The chat-list editor, made when first needed.
extern std::unique_ptr<TDorv_StopListen> Dorv_StopListen;

// The own character's friends for the drop-down, from its friend file
// ("hox" + id as 11 digits + ".frd", else the older ".txt" list) in the
// per-character folder: Names and, in parallel, Marks ("[上线中]" for a
// friend the player directory knows outside its reserved ids; a friend it
// knows inside them is left out).
void ReadFriendNames(std::vector<std::string>& Names, std::vector<std::string>& Marks);

class TFriendListGame;
// The drop-down of the text input with a friend list: a Ttul_AirLightList
// with the friends, or the organisations (installed as FriendListGame).
TFriendListGame& ChatFriendLists();
