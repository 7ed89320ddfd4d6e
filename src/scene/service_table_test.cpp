// The service tables: the registration rules, and the catalogues as every
// owning folder fills them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/errors.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"

namespace {

// The returned handler ignores the call it is given and gives back the fixed End, so these tests
// tell entries apart by kind, name and owner and never by what a handler did.
ServiceHandler Answer(TEffectEnd End) {
  return [End](const TServiceCall&) { return End; };
}

}  // namespace

TEST(ServiceTable, PlaceholdersAreReplacedOnceAndNumbersAreTakenOnce) {
  // Both bounds belong to the table: 10 to 20 can be taken, so 9 and 21 throw below while entry 20
  // can still be read as empty.
  ServiceTable table("test service", 10, 20);
  table.SetOwner("first");
  table.Placeholder(12, "Service12");
  EXPECT_EQ(table.Entry(12).Kind, ServiceEntryKind::Placeholder);
  EXPECT_THROW(table.Placeholder(12, "Service12"), Exception);
  // The owner is a setting of the table that later registrations pick up. Entry 12 was reserved
  // under "first", and the service that replaces the placeholder carries "second".
  table.SetOwner("second");
  table.Register(12, "Service12", Answer(TEffectEnd::Waits));
  EXPECT_EQ(table.Entry(12).Kind, ServiceEntryKind::Service);
  EXPECT_EQ(table.Entry(12).Owner, "second");
  EXPECT_THROW(table.Register(12, "again", Answer(TEffectEnd::Now)), Exception);
  // Replacement goes one way: a service takes the place of a placeholder, but a placeholder cannot
  // push out a service.
  EXPECT_THROW(table.Placeholder(12, "late"), Exception);
  EXPECT_THROW(table.Register(9, "below", Answer(TEffectEnd::Now)), Exception);
  EXPECT_THROW(table.Register(21, "above", Answer(TEffectEnd::Now)), Exception);
  // A null handler is refused before anything is stored, which is why entry 13 is still empty on
  // the next line.
  EXPECT_THROW(table.Register(13, "empty", nullptr), Exception);
  EXPECT_EQ(table.Entry(13).Kind, ServiceEntryKind::Empty);
  EXPECT_EQ(table.Entry(20).Kind, ServiceEntryKind::Empty);
}

// Every number the catalogues list has its service, named after its number,
// and no other number has one; a few owners checked by name.
TEST(ServiceTable, ComposedTablesCoverTheCatalogues) {
  ServiceTables tables;
  // Register throws on a number that already has a service, so two folders claiming the same
  // number in one table would fail the test here, before any list is compared.
  RegisterAllServices(tables);
  // The gaps are part of the expectation: 2, 22 and 30, for example, are left out and must stay
  // empty. A new service needs its number added here.
  const std::set<int32_t> npc = {
      0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24, 25, 26,
      27, 28, 29, 32, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52,
      53, 57, 58, 59, 60, 61, 62, 63, 64, 67, 68, 69, 78, 79, 80, 81, 83, 84, 85, 86, 87, 88, 90,
      99};
  const std::set<int32_t> event = {
      100, 101, 102, 104, 110, 112, 114, 115, 117, 118, 121, 122, 123, 124, 125, 126, 127, 128,
      129, 130, 131, 132, 133, 134, 135, 136, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149,
      150, 152, 153, 154, 155, 156, 157, 158, 160, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183,
      192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207, 208, 209,
      210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227,
      228, 229, 230, 232, 233, 234, 235, 236, 237};
  for (const auto* table : {&tables.Npc, &tables.Event}) {
    // The table's address decides which list applies, so one loop body can check both tables.
    const std::set<int32_t>& listed = table == &tables.Npc ? npc : event;
    // Walking the table's whole range instead of the list also catches a service registered under
    // a number nobody listed.
    for (int32_t number = table->First(); number <= table->Last(); ++number) {
      const ServiceEntry& entry = table->Entry(number);
      if (listed.count(number)) {
        EXPECT_EQ(entry.Kind, ServiceEntryKind::Service) << number;
        EXPECT_EQ(entry.Name, "Service" + std::to_string(number));
        EXPECT_FALSE(entry.Owner.empty()) << number;
      } else {
        EXPECT_EQ(entry.Kind, ServiceEntryKind::Empty) << number;
      }
    }
  }
  const std::pair<int32_t, const char*> owners[] = {
      {0, "trade"}, {14, "chat"}, {20, "social"}, {35, "scene"}, {38, "pets"}, {57, "items"},
      {62, "travel"}, {67, "tools"}, {99, "games/luck"}, {118, "skills"}, {122, "contests"},
      {176, "events"}, {209, "housing"}, {219, "scene"}, {237, "events"}};
  // Numbers below 100 are looked up in the NPC table and the rest in the event table: 99 is read
  // from Npc, 118 from Event.
  for (const auto& [number, owner] : owners)
    EXPECT_EQ((number < 100 ? tables.Npc : tables.Event).Entry(number).Owner, owner) << number;
}

// The feature commands of effect type 27: each sub-command the scene or a
// feature registers, under its owner; a sub-command is taken once.
TEST(ServiceTable, ComposedFeatureCommandsHaveTheirOwners) {
  ServiceTables tables;
  RegisterAllServices(tables);
  const std::pair<int32_t, const char*> commands[] = {
      {1, "scene"},  {2, "scene"},  {3, "scene"},  {4, "scene"},    {5, "travel"},
      {6, "travel"}, {9, "contests"}, {10, "scene"}, {12, "scene"}, {32, "scene"},
      {33, "scene"}, {36, "scene"}, {37, "contests"}, {38, "contests"}, {39, "scene"},
      {44, "travel"}, {45, "scene"}, {46, "scene"}, {47, "scene"}, {48, "scene"},
      {49, "scene"}, {50, "games/luck"}, {51, "events"}, {52, "scene"}};
  // Collects the numbers checked by name, so that the loop after this one can demand that all
  // others, such as 7, 8 or 11, are empty.
  std::set<int32_t> listed;
  for (const auto& [number, owner] : commands) {
    listed.insert(number);
    const ServiceEntry& entry = tables.Feature.Entry(number);
    EXPECT_EQ(entry.Kind, ServiceEntryKind::Service) << number;
    EXPECT_EQ(entry.Name, "Command" + std::to_string(number));
    EXPECT_EQ(entry.Owner, owner) << number;
  }
  for (int32_t number = tables.Feature.First(); number <= tables.Feature.Last(); ++number)
    if (!listed.count(number)) EXPECT_EQ(tables.Feature.Entry(number).Kind, ServiceEntryKind::Empty) << number;
  // Command 50 already belongs to "games/luck"; giving the same name again does not make the
  // second registration acceptable.
  EXPECT_THROW(tables.Feature.Register(50, "Command50", Answer(TEffectEnd::Now)), Exception);
}

// The NPC shop effect (type 10) hands over to the shop's owner; the type is
// taken once.
TEST(ServiceTable, TheShopHandOverIsTheShopOwners) {
  ServiceTables tables;
  RegisterAllServices(tables);
  EXPECT_EQ(tables.Handover.Entry(10).Kind, ServiceEntryKind::Service);
  EXPECT_EQ(tables.Handover.Entry(10).Owner, "trade");
  // Type 10 is the single hand-over expected, so a hand-over added for another type must be
  // entered in this test too.
  for (int32_t type = tables.Handover.First(); type <= tables.Handover.Last(); ++type)
    if (type != 10) EXPECT_EQ(tables.Handover.Entry(type).Kind, ServiceEntryKind::Empty) << type;
  EXPECT_THROW(tables.Handover.Register(10, "again", Answer(TEffectEnd::Now)), Exception);
}
