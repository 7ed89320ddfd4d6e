#pragma once
// The assistant window "内挂": a desktop window beside the game's window
// with three pages. The first takes restoring items and rests in battle and
// uses items on a timer, the second asks the server to move the character to
// listed places, the third compounds a headquarters item over and over and
// gives to the organisation. Its settings are kept per character in
// "mainpic\PlugIn_<id>.ini". The server's switch (AssistantEnabled) decides
// whether it can be shown and whether its rules act; they act every game
// tick, shown or hidden.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CommonUtils.h"
#include "role/role_hooks.h"
#include "tools/native_form.h"

// A number field's text as a number: an optional '-' and decimal digits,
// held to the 32-bit range (out is false when it had to be held); an empty
// or other text is 0.
int32_t FieldValue(const std::string& Text, bool* Fits = nullptr);

class TForm3 : public TNativeForm {
public:
  // FormCreate: the window hidden, its texts and lists filled, the place
  // list read.
  TForm3();

  // The main timer's call, every tick in every stage.
  void RefreshTick();
  // The stage controller's call, every game-world tick after the scene's.
  void GameTick();
  // The one way to show or hide the window: with the switch off only a
  // notice (when Show); the first call with the switch on loads the
  // settings; Show alternates the window beside the game's window.
  void ToggleVisible(bool Show);
  // True when the assistant used the key.
  bool KeyHook(uint16_t Key, uint8_t Shift) {
    (void)Key;
    (void)Shift;
    return false;
  }

  void FirstUse();
  void LoadSettings();
  void SaveSettings();
  // The settings file of the own character.
  static std::string SettingsPath();
  // A number field's key filter: digits and Backspace pass, others become 0.
  static char FilterDigitKey(char Key);

  // --- Battle rules and timed use (page 1) ----------------------------------
  enum TRule : uint8_t { RuleQi, RuleNeili, RuleEvilAura, RuleJing, RuleShen, RuleTimed1, RuleTimed2, RuleCount };
  void RunBattleRules();
  void UseRuleItem(TRule Rule, bool Use);
  bool IsRestAllowed() const;
  static void ShowCount(TNativeControl& Label, int32_t N);
  void FillItemLists();
  void UseTimedItem(TNativeControl& List, TNativeControl& Label);
  // The item of a rule's selected entry, 0 for none.
  uint16_t RuleItem(TRule Rule) const;

  // --- Places (page 2) --------------------------------------------------------
  void LoadPlaces();
  void BuildPlaceTree();
  void TreeView1DblClick();
  void RestorePlaceTree();

  // --- Auto compound and donations (page 3) -----------------------------------
  void RunAutoCompound();
  void CompoundStep();
  void CountCompoundSuccess();
  void CountCompoundFailure();
  void StopAutoCompound();
  void ShowMaterialCount();
  void FillCompoundLists();
  void cbb1Change();
  void btn1Click();
  void btn2Click();
  void btn3Click();

  uint8_t FSettingsPending = 1;
  TvwTime_New FRefreshTimer, FDetectTimer, FTimedUseTimer1, FTimedUseTimer2, FRestTimer, FPlaceTimer;
  int32_t FCompoundItem = 0;
  int32_t FCompoundSuccesses = 0;
  int32_t FCompoundFailures = 0;
  TvwTime_New FCompoundTimer;
  // Written and read back; nothing else uses them.
  int32_t FCheckEscape = 0, FValueEscapeLow = 0;

  // Page 1 ("自动加药").
  TNativeControl GroupBox1, Label1, Edit1, Label2;
  TNativeControl CheckBox1, Label3, Edit2, Label4, Label5, Edit3, Label6;
  TNativeControl CheckBox2, ComboBox1, lbl1, Label7, Edit4, Label8;
  TNativeControl CheckBox3, ComboBox2, lbl2, Label13, Edit5, Label9;
  TNativeControl CheckBox4, ComboBox3, lbl3, Label14, Edit6, Label10;
  TNativeControl CheckBox5, ComboBox4, lbl4, Label15, Edit7, Label11;
  TNativeControl CheckBox6, ComboBox5, lbl5, Label16, Edit8, Label12;
  TNativeControl CheckBox8, Edit10, Label19, ComboBox6, lbl6, Button1;
  TNativeControl CheckBox9, Edit11, Label20, ComboBox7, lbl7, Button2;
  TNativeControl Label21;
  // Page 2 ("移动地图").
  TNativeControl TreeView1;
  // Page 3 ("自动合成").
  TNativeControl grp1, chk1, cbb1, lbl8, edt1, lbl9, lbl10, lbl11;
  TNativeControl grp2, cbb2, lbl12, Edit16, btn1;
  TNativeControl grp3, btn2, btn3, edt2;
  // The menu "指令" and its entry "批量冲卡".
  TNativeControl N3;

protected:
  void FormClose() override { SaveSettings(); }

private:
  void SetTexts();
};

extern std::unique_ptr<TForm3> Form3;
