/*
 * Checks how one address is chosen from a list of interfaces and what the live listing reports on
 * a private host. The choice test feeds `chooseInterfaceAddress` hand-built `CompactInterface`
 * entries. The host tests run `listInterfaces` and `firstInterfaceAddress` inside
 * `runOnIsolatedHost` after setting up links with `ip`. They return everything as one string, and
 * a leading "SKIP: " tells the outer test to skip instead of compare.
 */
#include "common/NetworkInterfaces.h"

#include "tests/common/CommandOutput.h"
#include "tests/common/IsolatedHost.h"
#include "tests/common/Unavailable.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <sstream>

namespace {

// Gives the address in the network byte order that `inet_pton` writes; a string it rejects leaves
// the zeroed struct, so the result is 0.
std::uint32_t address(const char* dotted)
{
    struct in_addr parsed = {};
    ::inet_pton(AF_INET, dotted, &parsed);
    return parsed.s_addr;
}

// Address and netmask are both stored in network byte order, as `address` returns them.
CompactInterface compact(const char* name, const char* dottedAddress, const char* dottedMask)
{
    CompactInterface entry;
    entry.name = name;
    entry.address = address(dottedAddress);
    entry.netmask = address(dottedMask);
    return entry;
}

// Writes one line per interface as name, address, netmask and hardware address separated by
// spaces; an empty hardware address leaves a trailing space, and an empty list gives an empty
// string.
std::string describe(const std::vector<NetInterface>& interfaces)
{
    std::ostringstream text;
    for (const NetInterface& entry : interfaces)
        text << entry.name << " " << entry.addressText << " " << entry.netmaskText << " " << entry.hardwareAddress
             << "\n";
    return text.str();
}

TEST(NetworkInterfaces, ChoiceOrdersByNameThenAddressThenNetmask)
{
    struct Case {
        const char* name;
        std::vector<CompactInterface> interfaces;
        const char* chosen;
    } cases[] = {
        {"none", {}, ""},
        {"name first", {compact("eth1", "192.0.2.2", "255.255.255.0"), compact("eth0", "198.51.100.5", "255.255.255.0")},
         "198.51.100.5"},
        {"bytewise names", {compact("eth0", "192.0.2.9", "255.0.0.0"), compact("Eth9", "203.0.113.1", "255.0.0.0")},
         "203.0.113.1"},
        {"then the address as a number",
         {compact("eth0", "192.0.2.10", "255.255.255.0"), compact("eth0", "192.0.2.9", "255.255.255.0")},
         "192.0.2.9"},
        {"duplicates", {compact("br0", "192.0.2.3", "255.0.0.0"), compact("br0", "192.0.2.3", "255.0.0.0")},
         "192.0.2.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseInterfaceAddress(c.interfaces), c.chosen);
    }
}

TEST(NetworkInterfaces, LoopbackOnlyHostHasNoInterface)
{
    // Only the loopback link is brought up, so any listed interface or first address would show up
    // before "first=".
    const std::string result = runOnIsolatedHost([] {
        if (!isolatedShell("ip link set lo up")) return std::string("SKIP: ip cannot configure the private host");
        return describe(listInterfaces()) + "first=" + firstInterfaceAddress();
    });
    // The lambda's result has to cross out of the private host as a string, so the skip is
    // signalled by prefix and raised here.
    if (result.compare(0, 6, "SKIP: ") == 0) KW_SKIP_UNAVAILABLE(result);
    EXPECT_EQ(result, "first=");
}

TEST(NetworkInterfaces, ListsAddressesAliasesAndHardwareAddresses)
{
    const std::string result = runOnIsolatedHost([] {
        const bool configured = isolatedShell(
            "ip link set lo up && "
            "ip link add eth1 type bridge && ip addr add 192.0.2.2/24 dev eth1 && ip link set eth1 up && "
            "ip link add eth0 type bridge && ip addr add 198.51.100.5/16 dev eth0 && "
            "ip addr add 198.51.100.6/32 dev eth0 label eth0:1 && ip link set eth0 up");
        if (!configured) return std::string("SKIP: ip cannot make bridges on the private host");
        // `cut -c12-` drops the 11 characters of "link/ether " and keeps the hardware address with
        // its newline, eth0's before eth1's.
        std::string hardware = commandOutput("ip -o link show dev eth0 | grep -o 'link/ether [0-9a-f:]*' | cut -c12-") +
                               commandOutput("ip -o link show dev eth1 | grep -o 'link/ether [0-9a-f:]*' | cut -c12-");
        return hardware + "--\n" + describe(listInterfaces()) + "first=" + firstInterfaceAddress();
    });
    if (result.compare(0, 6, "SKIP: ") == 0) KW_SKIP_UNAVAILABLE(result);

    std::istringstream lines(result);
    std::string eth0Hardware, eth1Hardware, separator;
    std::getline(lines, eth0Hardware);
    std::getline(lines, eth1Hardware);
    std::getline(lines, separator);
    ASSERT_EQ(separator, "--") << result;
    // A hardware address printed as six two-digit hex pairs joined by five colons is 17
    // characters.
    ASSERT_EQ(eth0Hardware.size(), 17u) << result;
    // Adding 3 skips the "--" line and its newline.
    const std::string listed = result.substr(result.find("--\n") + 3);
    // The listing follows creation order (eth1 before eth0), while the first address is eth0's.
    // The alias eth0:1 shows its /32 mask and no hardware address.
    EXPECT_EQ(listed, "eth1 192.0.2.2 255.255.255.0 " + eth1Hardware + "\n" +
                          "eth0 198.51.100.5 255.255.0.0 " + eth0Hardware + "\n" +
                          "eth0:1 198.51.100.6 255.255.255.255 \n" +
                          "first=198.51.100.5");
}

}  // namespace
