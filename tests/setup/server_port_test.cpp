/*
 * Checks that ServerPortRefusal accepts ports 1 to 65535, leading zeros allowed, and refuses
 * empty, zero and larger values.
 */
#include "setup/server_port.h"

#include <gtest/gtest.h>

namespace {

TEST(ServerPort, ANumberFrom1To65535) {
    for (const char* port : {"1", "27960", "65535", "08000"}) EXPECT_FALSE(ServerPortRefusal(port)) << port;
    for (const char* port : {"", "0", "65536", "99999", "00000"}) EXPECT_TRUE(ServerPortRefusal(port)) << port;
}

}  // namespace
