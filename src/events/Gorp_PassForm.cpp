/*
 * Ages the open prompt's pictures through a shared provider that checks the global on each call,
 * so ageing does nothing while no prompt exists.
 */
#include "events/Gorp_PassForm.h"

#include "engine/wb_db.h"
#include "platform/surface.h"

std::unique_ptr<TGorp_PassForm> GorpPassForm;

namespace {

class PassFormPictures final : public TCachePicProvider {
public:
  void AgePictures() override {
    if (GorpPassForm) GorpPassForm->AgePictures();
  }
};

}  // namespace

TCachePicProvider& PassFormCachePictures() {
  static PassFormPictures provider;
  return provider;
}

TGorp_PassForm::TGorp_PassForm() = default;
TGorp_PassForm::~TGorp_PassForm() = default;

void TGorp_PassForm::AgePictures() {
  for (TGorp_PassPicture& p : FPictures) {
    if (p.Picture == -1) continue;
    // A count of 0 becomes -1 here and loses its surface in the same call.
    if (p.UseCount >= 0) --p.UseCount;
    if (p.UseCount == -1) p.Sur.reset();
  }
}
