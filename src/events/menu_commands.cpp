// The command-menu commands of the events: the quiz points, the item
// exchange, the daily login gifts and the card system; the quiz windows
// that hold every command back.
#include "events/card_system.h"
#include "events/day_login.h"
#include "events/item_exchange.h"
#include "events/quiz_points.h"
#include "events/StitchQA.h"
#include "frame/command_table.h"
#include "ui/form_slot.h"

void Events::RegisterCommands(TCommandTable& Table) {
  // Never over the window already open.
  Table.Register(8021, "quiz points", [](Twb_CommandForm&) {
    if (!Inquire_QA) OpenQuizPoints();
  });
  Table.Register(8029, "item exchange", [](Twb_CommandForm&) { OpenItemExchange(); });
  Table.Register(8030, "daily login", [](Twb_CommandForm&) { MadeAndRegistered(DayLogin).Open(); });
  Table.Register(8031, "card system", [](Twb_CommandForm&) { OpenCardSystem(); });
  Table.RegisterWindow(TFeatureWindow::Quiz, "quiz", [] { return StitchQA || DorvStitchQA; });
}
