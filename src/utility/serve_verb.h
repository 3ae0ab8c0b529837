// `utility serve`: the catalog's pages for a phone, until SIGTERM or
// SIGINT, or until no request came for the idle minutes.
#pragma once

#include <string>

#include "utility/verbs.h"

namespace utility {

struct ServeChoices {
  std::string listen = "127.0.0.1:0";
  int idle_minutes = 30;
  bool tls = false;
};

int ServeVerb(VerbDevices& d, const CatalogOption& catalog, const ServeChoices& choices);

}  // namespace utility
