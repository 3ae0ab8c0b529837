// Tests that bound a process's address space (RLIMIT_AS) to prove a
// memory bound skip themselves in a sanitized build, which reserves
// terabytes of address space for its shadow memory.
#pragma once

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define BB_ADDRESS_SPACE_IS_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_ADDRESS_SPACE_IS_SANITIZED 1
#endif
#endif

#ifdef BB_ADDRESS_SPACE_IS_SANITIZED
#define SKIP_UNLESS_ADDRESS_SPACE_CAN_BE_LIMITED() \
  GTEST_SKIP() << "RLIMIT_AS cannot bound a sanitized build, which reserves terabytes of address space"
#else
#define SKIP_UNLESS_ADDRESS_SPACE_CAN_BE_LIMITED() static_cast<void>(0)
#endif
