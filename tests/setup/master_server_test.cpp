/*
 * Checks IsMasterServerAddress, which takes a host name or a dotted IPv4 address with an optional
 * port. Also checks MasterServerRefusal, which applies that test only to a dedicated internet
 * server with a non-empty Master Server, the only settings for which the script gets a master
 * server line.
 */
#include "setup/master_server.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/settings_refusal.h"

namespace {

TEST(MasterServer, AHostNameOrAnIpv4AddressWithAnOptionalPort) {
    // 63 + 1 + 63 + 1 + 63 + 1 + 61 = 253 characters, each label at most 63. One more character,
    // or a 64-character label, is refused below.
    const std::string longest = std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." +
                                std::string(61, 'd');  // 253 characters
    for (const std::string& address : std::vector<std::string>{"master.example.org", "efmaster", "ef-master.example.org:27953", "192.0.2.7",
                                      "192.0.2.7:1", "10.0.0.255:65535", "MASTER.Example.ORG", "0.0.0.0", "x.3com",
                                      longest})
        EXPECT_TRUE(IsMasterServerAddress(address)) << address;
    // Also refused: a port of 0 or above 65535, a space or underscore, a hyphen at a label's end,
    // an empty label, an octet above 255 or with a leading zero, and non-ASCII bytes.
    for (const std::string& address :
         std::vector<std::string>{"", ":27953", "master.example.org:", "master.example.org:0", "master.example.org:65536",
          "master.example.org:27953:1", "master.example.org:x", "master example.org", "master_ef.example.org",
          "-master.example.org", "master-.example.org", "master..example.org", ".example.org", "example.org.",
          "10.0.0", "1.2.3.256", "1.2.3.4.5", "010.0.0.1", "192.0.2.7/24", "http://master.example.org",
          "ma\xC3\xA7on.example.org", std::string(64, 'a') + ".org", longest + "d"})
        EXPECT_FALSE(IsMasterServerAddress(address)) << address;
}

TEST(MasterServer, RefusedOnlyWhereItReachesTheScript) {
    ServerSettings settings;
    settings.MasterServer = "master example.org";
    EXPECT_FALSE(MasterServerRefusal(settings)) << "a listen server";
    settings.serverKind = ServerKind::Dedicated;
    EXPECT_FALSE(MasterServerRefusal(settings)) << "a LAN server";
    settings.internetServer = true;
    const std::optional<std::string> refusal = MasterServerRefusal(settings);
    ASSERT_TRUE(refusal);
    // The message starts with the quoted address and ends with kNothingWrittenNote, and
    // SetupRefusal returns it unchanged.
    EXPECT_EQ(refusal->rfind("The Master Server \"master example.org\" is not an address", 0), 0u) << *refusal;
    EXPECT_TRUE(refusal->ends_with(kNothingWrittenNote)) << *refusal;
    EXPECT_EQ(SetupRefusal({.settings = settings, .rotation = {"Assimilation"}, .bots = {}}, EmptyRotation::Refused), refusal);
    settings.MasterServer = "";
    EXPECT_FALSE(MasterServerRefusal(settings)) << "empty keeps the game's own";
}

}  // namespace
