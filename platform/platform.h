// Everything the core may ask of the platform, gathered for handing to the core's routines.
#pragma once

#include "platform/catalog.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/image_codec.h"
#include "platform/menus.h"
#include "platform/notifications.h"
#include "platform/services.h"
#include "platform/surface.h"
#include "platform/window.h"

namespace vantrel {

// Non-owning: the real or the fake layer owns the implementations and outlives the core.
struct Platform {
  Window& window;
  Surface& surface;
  Menus& menus;
  Dialogs& dialogs;
  Files& files;
  Sound& sound;
  Shell& shell;
  Clock& clock;
  Random& random;
  ImageCodec& images;
  Notifications& notifications;
  // English unless the layer has the user's language.
  const Catalog& catalog = ProgramEnglish();
};

}  // namespace vantrel
