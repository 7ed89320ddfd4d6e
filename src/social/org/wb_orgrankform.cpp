#include "social/org/wb_orgrankform.h"

std::unique_ptr<Twb_OrgRankForm> OrgRankForm;
std::unique_ptr<TZov_ExpelGang> ExpelGang;

Twb_OrgRankForm::Twb_OrgRankForm() = default;

void Twb_OrgRankForm::OpenWithCallback(TAnswer Callback) {
  FCallback = std::move(Callback);
  FVisible = 1;
}

void Twb_OrgRankForm::Answer(bool OK, const std::string& Name, const std::string& Second) {
  FVisible = 0;
  if (FCallback) FCallback(OK, std::to_string(Name.size()) + "@#@" + Name + Second);
}
