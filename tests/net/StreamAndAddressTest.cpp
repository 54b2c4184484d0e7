// The typed stream on its own, and the server address setting.
#include <gtest/gtest.h>

#include <limits>

#include "../RowName.h"
#include "platform/net/NetClient.h"
#include "platform/net/NetStream.h"

namespace rh::net {
namespace {

TEST(NetStream, EveryTypeRoundTripsThroughTheWire) {
    NetStream w;
    w.write(1.25f);
    w.write(true);
    w.write(std::int32_t(-3));
    w.write(glm::vec3(1, 2, 3));
    w.write(glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    w.write(std::string("Player Name"));
    // Writes go into a list of typed values, and only here do they become bytes. The kind and the
    // view's id stand in front, so both are read off before readValues takes over.
    const Bytes wire = msg::stream(7, w.values());
    ByteReader r(wire);
    r.u8();
    EXPECT_EQ(r.i32(), 7);
    std::vector<TypedValue> values;
    ASSERT_TRUE(readValues(r, kMaxStreamValues, values));
    NetStream s(values, 2);
    float f = 0;
    bool b = false;
    std::int32_t i = 0;
    glm::vec3 v{0.0f};
    glm::quat q(0, 0, 0, 0);
    std::string name;
    // Reads must follow the order of the writes. The chain ends at the first failure, and every
    // variable starts at a value other than the one written, so a skipped read cannot look like a
    // good one.
    EXPECT_TRUE(s.read(f) && s.read(b) && s.read(i) && s.read(v) && s.read(q) && s.read(name));
    EXPECT_EQ(f, 1.25f);
    EXPECT_TRUE(b);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
    EXPECT_EQ(q, glm::quat(0.5f, 0.1f, 0.2f, 0.3f));
    EXPECT_EQ(name, "Player Name");
    EXPECT_FALSE(s.stopped());
}

TEST(NetStream, AMismatchStopsTheReaderForTheRestOfTheMessage) {
    NetStream s({1.0f, std::int32_t(2), 3.0f}, 1);
    float a = 0, b = 0, c = 0;
    EXPECT_TRUE(s.read(a));
    EXPECT_FALSE(s.read(b));  // an int32 where a float32 was expected
    EXPECT_FALSE(s.read(c));  // a float32, but the reader has stopped
    EXPECT_EQ(a, 1.0f);
    // A failed read leaves its target as it was, so callers keep their old value. Had the reader
    // gone on after the mismatch, c would be 3.
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(c, 0.0f);
    EXPECT_TRUE(s.stopped());
}

TEST(NetStream, ReadingPastTheLastValueFails) {
    NetStream s({true}, 1);
    bool x = false, y = false;
    EXPECT_TRUE(s.read(x));
    // Running out of values stops the reader just as a wrong type does.
    EXPECT_FALSE(s.read(y));
    EXPECT_TRUE(s.stopped());
}

// For a row that is not ok, host and port are only fillers and are not compared.
struct AddressCase {
    const char* text;
    bool ok;
    const char* host;
    int port;
};
// The colon spelt out, so that "host:", ":80" and "host" name three rows.
void PrintTo(const AddressCase& c, std::ostream* os) {
    for (const char* p = c.text; *p; ++p) *os << (*p == ':' ? std::string(" port ") : std::string(1, *p));
}
class ServerAddress : public ::testing::TestWithParam<AddressCase> {};
TEST_P(ServerAddress, HostAndPortOrNothing) {
    std::string host;
    std::uint16_t port = 0;
    const auto& c = GetParam();
    EXPECT_EQ(parseServerAddress(c.text, host, port), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
    }
}
// The rows stand at the edges of the port range: 1 and 65535 are taken, 0 and 65536 refused. The
// last would wrap to 0 in the 16-bit port if it were stored unchecked. A missing host, port or
// colon and trailing characters are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddress,
    ::testing::Values(AddressCase{"127.0.0.1:27960", true, "127.0.0.1", 27960},
                      AddressCase{"rooms.example.org:1", true, "rooms.example.org", 1},
                      AddressCase{"host:65535", true, "host", 65535}, AddressCase{"host:65536", false, "", 0},
                      AddressCase{"host:0", false, "", 0}, AddressCase{"host:", false, "", 0},
                      AddressCase{":80", false, "", 0}, AddressCase{"host", false, "", 0},
                      AddressCase{"host:80x", false, "", 0}),
    ::rh::test::RowName{});

TEST(ServerAddress, OnlyLoopbackNamesCountAsThisMachine) {
    EXPECT_TRUE(isLocalAddress("127.0.0.1"));
    EXPECT_TRUE(isLocalAddress("localhost"));
    EXPECT_FALSE(isLocalAddress("192.168.1.4"));
    EXPECT_FALSE(isLocalAddress("rooms.example.org"));
}

}  // namespace
}  // namespace rh::net

namespace rh::net {
namespace {

TEST(NetStream, ANumberThatIsNotFiniteStopsTheReaderLikeAWrongType) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Only the middle component is infinite, so a check of the first one alone would let it
    // through.
    NetStream s({1.0f, Vec3{0, inf, 0}, 2.0f}, 1);
    float a = 0, c = 0;
    glm::vec3 v{7.0f};
    EXPECT_TRUE(s.read(a));
    EXPECT_FALSE(s.read(v));
    EXPECT_FALSE(s.read(c));
    // Starting from 7 shows that nothing was written, not even the two finite zeros.
    EXPECT_EQ(v, glm::vec3(7.0f));
    // A fresh stream, because the first has stopped and would refuse any value. Here the bad
    // number is in the last place.
    NetStream q({Quat{0, 0, 0, nan}}, 1);
    glm::quat r(1, 0, 0, 0);
    EXPECT_FALSE(q.read(r));
    EXPECT_EQ(r, glm::quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace rh::net
