#pragma once
// The commands of the command menu that their owners register: one entry per
// command number, a name and what the command does, shaped like the receive
// table. `Twb_CommandForm::RunCommand` passes the refusals every command
// shares and the family's own, then asks this table for the commands a
// folder above the frame owns (a feature window to open).
//
// Beside the commands, the table keeps the feature windows the frame's
// refusals ask about (a quiz running, the sect battle's display, the casino,
// the shark race menu, the game-kind menu, the team dice table): each registered by the window's
// folder, answering "not there" while nothing is registered.
//
// An entry is empty (nothing registered: the number belongs to the frame's
// own families), a placeholder (the number is listed but its owner is not
// built: named, does nothing) or a command. A command may replace a
// placeholder; registering anything over a command, or a placeholder twice,
// is an error.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

class Twb_CommandForm;
class Twb_Form;

using CommandAction = std::function<void(Twb_CommandForm& Menu)>;

enum class CommandEntryKind : uint8_t { Empty, Placeholder, Command };

struct CommandEntry {
  CommandEntryKind Kind = CommandEntryKind::Empty;
  std::string Name;
  std::string Owner;  // the registering folder
  CommandAction Action;
};

// The feature windows the frame asks about.
enum class TFeatureWindow : uint8_t {
  Quiz,           // a quiz is running (either quiz window open)
  SectBattle,     // the sect battle's display stands in for the menu
  Casino,         // inside the casino
  FishFightMenu,  // the shark race menu or its room window is shown
  GameKindMenu,   // the game-table menu (Window gives it)
  TeamDice,       // the team dice table is running
};

struct FeatureWindowEntry {
  std::string Name;
  std::string Owner;
  std::function<bool()> Shown;              // whether the window is up
  std::function<Twb_Form*()> Window;        // the window itself, when asked for
};

class TCommandTable {
public:
  // Action for Command; raises Exception when the number already has one.
  void Register(int32_t Command, const std::string& Name, CommandAction Action);
  // A named placeholder; raises Exception when the number is taken.
  void Placeholder(int32_t Command, const std::string& Name);
  // The window Key, asked about through Shown and, where the frame compares
  // a window with it, Window; raises Exception when Key already has one.
  void RegisterWindow(TFeatureWindow Key, const std::string& Name, std::function<bool()> Shown,
                      std::function<Twb_Form*()> Window = nullptr);
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // Runs the command of Command with Menu; false when the number has no
  // entry. A placeholder does nothing and answers true.
  bool Run(int32_t Command, Twb_CommandForm& Menu) const;
  // The entry of Command (an empty one when nothing is registered).
  const CommandEntry& Entry(int32_t Command) const;
  // Every registered entry by command number.
  const std::map<int32_t, CommandEntry>& Entries() const { return FEntries; }

  // Whether the window Key is up; false while nothing is registered.
  bool Shown(TFeatureWindow Key) const;
  // The window Key itself; nullptr while nothing is registered or it is
  // not made.
  Twb_Form* Window(TFeatureWindow Key) const;
  // Every registered window by key.
  const std::map<TFeatureWindow, FeatureWindowEntry>& Windows() const { return FWindows; }

private:
  std::string FOwner;
  std::map<int32_t, CommandEntry> FEntries;
  std::map<TFeatureWindow, FeatureWindowEntry> FWindows;
};

// The running client's table, filled by RegisterAllCommands on first use.
TCommandTable& Commands();

// Fills Table with every owning folder's commands (src/compose/); each
// folder's entries are recorded with its name.
void RegisterAllCommands(TCommandTable& Table);

// Each owning folder registers its command-menu commands.
namespace Contests { void RegisterCommands(TCommandTable& Table); }  // src/contests
namespace Events { void RegisterCommands(TCommandTable& Table); }    // src/events
namespace GameTables { void RegisterCommands(TCommandTable& Table); }  // src/games/tables
namespace Housing { void RegisterCommands(TCommandTable& Table); }   // src/housing
namespace Pets { void RegisterCommands(TCommandTable& Table); }      // src/pets
namespace Tools { void RegisterCommands(TCommandTable& Table); }     // src/tools
namespace Trade { void RegisterCommands(TCommandTable& Table); }     // src/trade
namespace Travel { void RegisterCommands(TCommandTable& Table); }    // src/travel
