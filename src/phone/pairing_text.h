// What the console shows of the pairing, the same in the verb and on
// UTILITY's screen.
#pragma once

#include <string>
#include <vector>

namespace phone {

// "Open http://127.0.0.1:8080/pair/TOKEN on the phone".
std::string PairingLine(const std::string& url);
// "Certificate SHA-256 AB:CD:...", for the address of --tls.
std::string FingerprintLine(const std::string& fingerprint);

}  // namespace phone
