/*
 * Words the two console lines around a URL and a fingerprint passed in ready-made.
 */
#include "phone/pairing_text.h"

namespace phone {

std::string PairingLine(const std::string& url) { return "Open " + url + " on the phone"; }

std::string FingerprintLine(const std::string& fingerprint) { return "Certificate SHA-256 " + fingerprint; }

}  // namespace phone
