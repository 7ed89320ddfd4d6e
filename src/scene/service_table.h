#pragma once
// The tables of the NPC services (effect type 19 of the map scripts) and of
// the feature commands (effect type 27): one entry per number, each a
// function and its name, registered by the folder that owns it, shaped like
// the receive table. The NPC services are 0-99, the event services 100-237,
// the feature commands 0-99 and the hand-overs by effect type; the scene looks a number up after its own
// checks (effect_services.cpp).
//
// An entry is empty (the catalogue does not list the number: its effect ends
// at once), a placeholder (listed, its owner is not built yet: named, ends
// at once) or a service. A service may replace a placeholder; registering
// anything over a service, or a placeholder twice, is an error.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct TServiceCall;
enum class TEffectEnd : uint8_t;

using ServiceHandler = std::function<TEffectEnd(const TServiceCall& Call)>;

enum class ServiceEntryKind : uint8_t { Empty, Placeholder, Service };

struct ServiceEntry {
  ServiceEntryKind Kind = ServiceEntryKind::Empty;
  std::string Name;
  std::string Owner;  // the registering folder
  ServiceHandler Handler;
};

class ServiceTable {
public:
  // A table of the numbers First..Last, called Title in listings.
  ServiceTable(std::string Title, int32_t First, int32_t Last);

  // Service for Number; raises Exception when Number lies outside the table
  // or already has a service.
  void Register(int32_t Number, const std::string& Name, ServiceHandler Handler);
  // A named placeholder; raises Exception when the number is taken.
  void Placeholder(int32_t Number, const std::string& Name);
  // The folder recorded with every entry registered from now on.
  void SetOwner(const std::string& Folder) { FOwner = Folder; }

  // Whether Number lies in the table.
  bool Holds(int32_t Number) const { return Number >= FFirst && Number <= FLast; }
  // Runs the service of Number; an empty entry, a placeholder or a number
  // outside the table ends at once.
  TEffectEnd Run(int32_t Number, const TServiceCall& Call) const;
  // The entry of Number; Number must lie in the table.
  const ServiceEntry& Entry(int32_t Number) const { return FEntries[size_t(Number - FFirst)]; }
  const std::string& Title() const { return FTitle; }
  int32_t First() const { return FFirst; }
  int32_t Last() const { return FLast; }

private:
  std::string FTitle;
  int32_t FFirst, FLast;
  std::string FOwner;
  std::vector<ServiceEntry> FEntries;
};

// The three catalogues, each filled by every folder that owns services.
struct ServiceTables {
  ServiceTables();
  ServiceTable Npc;      // 0-99
  ServiceTable Event;    // 100-237
  ServiceTable Feature;  // 0-99, the sub-commands of effect type 27
  // 0-99, by effect type: the effects that hand the player over to a
  // feature's window (10, the NPC shop).
  ServiceTable Handover;
};

// Fills Tables with every folder's services; each folder's entries are
// recorded with its name.
void RegisterAllServices(ServiceTables& Tables);

// Each owning folder registers its services and feature commands in the
// tables (its npc_services.cpp).
namespace Scene { void RegisterServices(ServiceTables& Tables); }     // src/scene
namespace Trade { void RegisterServices(ServiceTables& Tables); }     // src/trade
namespace Chat { void RegisterServices(ServiceTables& Tables); }      // src/chat
namespace Social { void RegisterServices(ServiceTables& Tables); }    // src/social
namespace Skills { void RegisterServices(ServiceTables& Tables); }    // src/skills
namespace Games { void RegisterServices(ServiceTables& Tables); }     // src/games/luck
namespace Events { void RegisterServices(ServiceTables& Tables); }    // src/events
namespace Pets { void RegisterServices(ServiceTables& Tables); }      // src/pets
namespace Items { void RegisterServices(ServiceTables& Tables); }     // src/items
namespace Contests { void RegisterServices(ServiceTables& Tables); }  // src/contests
namespace Housing { void RegisterServices(ServiceTables& Tables); }   // src/housing
namespace Travel { void RegisterServices(ServiceTables& Tables); }    // src/travel
namespace Tools { void RegisterServices(ServiceTables& Tables); }     // src/tools
