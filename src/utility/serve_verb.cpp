/*
 * Runs the phone's server in the foreground for as long as the command lasts. The verb checks the
 * catalog and the choices first, blocks the stop signals, and only then makes and starts the
 * server, which reports through the same printer the verb uses for its own lines. From then on the
 * verb's thread looks about once a second for a signal or for idleness, and it stops the server
 * before printing the closing line.
 */
#include "utility/serve_verb.h"

#include <signal.h>

#include <chrono>
#include <mutex>
#include <ostream>

#include "console/cp437.h"
#include "console/terminal_text.h"
#include "catalog/maintenance/verb_catalog.h"
#include "catalog/record_fields.h"
#include "console/user_error.h"
#include "phone/pairing_text.h"
#include "phone/server_control.h"
#include "phone/qr_code.h"
#include "utility/verb_guard.h"

namespace utility {
namespace {

// The server's lines on stdout, whole lines from any thread.
class PrintedEvents : public phone::ServerEvents {
 public:
  PrintedEvents(std::ostream& out, std::string fingerprint) : out_(out), fingerprint_(std::move(fingerprint)) {}
  void Log(const std::string& line) override {
    std::lock_guard lock(mutex_);
    // endl flushes while the lock is held, so a line shows at once even when stdout is a pipe.
    out_ << line << std::endl;
  }
  void PairingRenewed(const std::string& url) override {
    std::lock_guard lock(mutex_);
    PrintPairingLocked(url);
  }
  void PrintPairing(const std::string& url) {
    std::lock_guard lock(mutex_);
    PrintPairingLocked(url);
  }
  void set_fingerprint(std::string fingerprint) { fingerprint_ = std::move(fingerprint); }

 private:
  // The caller must hold mutex_. It is not recursive, so this method cannot lock it again for the
  // two public methods that share it.
  void PrintPairingLocked(const std::string& url) {
    out_ << phone::PairingLine(url) << "\n";
    if (!fingerprint_.empty()) out_ << phone::FingerprintLine(fingerprint_) << "\n";
    for (const std::string& row : phone::QrRows(url)) out_ << console::cp437::ToUtf8(row) << "\n";
    out_ << std::flush;
  }

  std::ostream& out_;
  std::string fingerprint_;
  std::mutex mutex_;
};

// SIGTERM, SIGINT and SIGHUP are taken by sigtimedwait on this thread
// alone: blocked before the server's threads start, so that they inherit
// the mask and never take the signal themselves.
class BlockedStopSignals {
 public:
  BlockedStopSignals() {
    sigemptyset(&set_);
    sigaddset(&set_, SIGTERM);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &set_, &old_);
  }
  ~BlockedStopSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  // The signal that came within a second, or 0.
  int WaitASecond() const {
    const timespec second{1, 0};
    // sigtimedwait gives -1 when the second runs out or a handler interrupts it; both become 0,
    // which the serving loop takes as no stop asked for.
    const int signal = sigtimedwait(&set_, nullptr, &second);
    return signal > 0 ? signal : 0;
  }

 private:
  sigset_t set_{}, old_{};
};

}  // namespace

int ServeVerb(VerbDevices& d, const CatalogOption& option, const ServeChoices& choices) {
  return RunVerb(d, VerbFamily::kCatalog, [&] {
    const catalog::CatalogNames names = catalog::ChooseCatalog(d.files, option);
    if (!d.files.Exists(names.data_file_name)) {
      throw console::UserError("catalog " + console::TerminalSafe(names.short_name) + ": no such catalog (" +
                          console::TerminalSafe(catalog::TrimRight(names.data_file_name)) + " does not exist)");
    }
    const std::optional<phone::ListenAddress> listen = phone::ParseListenAddress(choices.listen);
    if (!listen) {
      throw console::UserError("--listen " + console::TerminalSafe(choices.listen) +
                          ": an address as ADDRESS:PORT, such as 127.0.0.1:8080 or 0.0.0.0:8080");
    }
    // With 0 the idle test would hold on the first pass and end the server about a second after
    // its start.
    if (choices.idle_minutes < 1) throw console::UserError("--idle-minutes: at least 1");
    // Made before the server and so destroyed after it: the signals stay blocked until the server
    // object is gone.
    BlockedStopSignals signals;
    PrintedEvents events(d.out, "");
    phone::ServeOptions options;
    options.listen = *listen;
    options.tls = choices.tls;
    options.tls_identity_path = d.files.PathOf(phone::kTlsIdentityFileName);
    const auto server = phone::MakePhoneServer(d.files, names, d.clock, options, events);
    server->Start();
    // Set before PrintPairing, so that the first pairing text already carries the fingerprint
    // line; an empty fingerprint leaves that line out.
    events.set_fingerprint(server->fingerprint());
    events.PrintPairing(server->PairingUrl());
    events.Log("Serving catalog " + console::TerminalSafe(catalog::TrimRight(names.short_name)) +
               "; Ctrl+C ends it, and so do " + std::to_string(choices.idle_minutes) + " idle minutes.");
    const auto idle_limit = std::chrono::minutes(choices.idle_minutes);
    std::string ending;
    // The wait paces the loop, so an idle limit of 30 minutes may be noticed up to a second late.
    // A signal is looked at first and wins over idleness.
    while (ending.empty()) {
      if (signals.WaitASecond()) {
        ending = "Stopped.";
      } else if (server->IdleFor() >= idle_limit) {
        ending = "Stopped after " + std::to_string(choices.idle_minutes) + " idle minutes.";
      }
      server->RenewStalePairing();
    }
    server->Stop();
    events.Log(ending);
    return kExitDone;
  });
}

}  // namespace utility
