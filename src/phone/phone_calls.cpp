// The programs' phone server and QR code: each calls the one of the same
// name in the phone's module, loaded on the first call.
#include "console/program_module.h"
#include "phone/server_control.h"

namespace phone {
namespace {

// A missing module is a server that cannot start, told in one line naming it.
const PhoneCalls& Calls() {
  return console::ModuleTable<ServeError, PhoneCalls>(console::PhoneModulePath(), kPhoneCallsSymbol);
}

}  // namespace

std::unique_ptr<ServerControl> MakePhoneServer(console::FileSystem& files, const catalog::CatalogNames& names,
                                               console::Clock& clock, const ServeOptions& options,
                                               ServerEvents& events) {
  return Calls().make_server(files, names, clock, options, events);
}

std::vector<std::string> QrRows(const std::string& text) { return Calls().qr_rows(text); }

}  // namespace phone
