// The phone's module: the one part of the suite that links cpp-httplib,
// OpenSSL's TLS and libqrencode. It shows the programs only this table;
// everything it is linked from stays inside it.
#include "phone/server_control.h"

#define BB_MODULE_EXPORT __attribute__((visibility("default")))

extern "C" {

BB_MODULE_EXPORT extern const phone::PhoneCalls bb_phone_calls;
const phone::PhoneCalls bb_phone_calls{phone::MakePhoneServer, phone::QrRows};

}
