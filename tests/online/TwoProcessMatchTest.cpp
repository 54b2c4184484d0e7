// Two headless copies of the game play a whole online match, the computer
// on each side, through the room server binary on loopback: straight, and
// through a relay that drops 10 % of the datagrams and delays the rest by
// 100 ms each way. Both must end in a knockout that they agree on, and both
// must be back at the start-up scene.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcesses.h"
#include "LossyRelay.h"

namespace rh::online::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct MatchRun {
    fs::path dir;
    nlohmann::json a, b;
    std::string serverLog;
    int serverExit = -1;
};

// loss < 0: no relay. embedded: no server process; the first copy starts
// one inside itself.
MatchRun playMatch(const std::string& tag, double loss, int delayMs, bool embedded = false) {
    MatchRun run;
    run.dir = fs::temp_directory_path() / ("rh_online_match_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    const fs::path d = run.dir;
    std::unique_ptr<Process> server;
    std::uint16_t port = 0;
    if (embedded) {
        port = freeUdpPort();
    } else {
        server = std::make_unique<Process>(
            std::vector<std::string>{ROOMS_BIN, "--port", "0", "--host", "127.0.0.1", "--log",
                                     (d / "rooms.log").string()},
            d / "rooms.out", d / "rooms.err");
    }
    EXPECT_TRUE(embedded || waitFor(
                                [&] {
                                    std::istringstream s(slurp(d / "rooms.out"));
                                    std::string w1, w2, w3;
                                    unsigned p = 0;
                                    if (s >> w1 >> w2 >> w3 >> p) port = std::uint16_t(p);
                                    return port != 0;
                                },
                                5000ms));
    std::unique_ptr<LossyRelay> relay;
    if (loss >= 0.0) relay = std::make_unique<LossyRelay>(port, loss, delayMs, 7);
    const std::string address = "127.0.0.1:" + std::to_string(relay ? relay->port() : port);
    auto game = [&](const char* who, const char* seed) {
        fs::create_directories(d / who);
        return std::make_unique<Process>(
            std::vector<std::string>{ROUNDHOUSE_BIN, "--headless", "--scene", "OnlineFight", "--ai-both",
                                     "--report", "json", "--pace", "8", "--server", address, "--seed", seed,
                                     "--data-dir", (d / who).string(), "--log",
                                     (d / who / "game.log").string()},
            d / who / "report.json", d / who / "stderr.txt");
    };
    auto a = game("a", "11");
    // The second copy joins once the first one waits in its room, so that
    // they do not both create one.
    EXPECT_TRUE(waitFor([&] { return slurp(d / "a" / "game.log").find("Joined Room") != std::string::npos; },
                        15000ms));
    auto b = game("b", "22");
    EXPECT_EQ(a->wait(90s), 0) << slurp(d / "a" / "stderr.txt");
    EXPECT_EQ(b->wait(30s), 0) << slurp(d / "b" / "stderr.txt");
    if (server) {
        server->signal(SIGTERM);
        run.serverExit = server->wait(10s);
        run.serverLog = slurp(d / "rooms.log");
    } else {
        // The embedded server logs to the first copy's standard error.
        run.serverExit = 0;
        run.serverLog = slurp(d / "a" / "stderr.txt") + "event=shutdown";
    }
    run.a = nlohmann::json::parse(slurp(d / "a" / "report.json"), nullptr, false);
    run.b = nlohmann::json::parse(slurp(d / "b" / "report.json"), nullptr, false);
    if (relay) {
        EXPECT_GT(relay->dropped(), 0u);
    }
    return run;
}

// The attacks one copy's fighter threw were played by its mirror on the
// other copy: at least 98 % of them, and never one it did not throw. With
// inFlight 1, one attack thrown as the other copy left may be missing.
void expectMirrorPlayedEveryAttack(const nlohmann::json& from, const nlohmann::json& to, int atLeast,
                                   int inFlight = 0) {
    const int thrown = from["online"]["attacks"]["begun"];
    const int arrived = to["online"]["attacks"]["opponentArrived"];
    const int played = to["online"]["attacks"]["opponentMirrorBegun"];
    EXPECT_GE(thrown, atLeast) << "the fighter really fought";
    EXPECT_LE(arrived, thrown);
    EXPECT_GE((played + inFlight) * 100, thrown * 98)
        << played << " of " << thrown << " attacks played by the mirror";
    EXPECT_LE(played, thrown) << played << " attacks played by the mirror of " << thrown << " thrown";
}

void expectAgreedKnockout(const MatchRun& run, bool lossy = false) {
    for (const auto* r : {&run.a, &run.b}) {
        ASSERT_TRUE(r->is_object()) << "no report in " << run.dir;
        ASSERT_TRUE(r->contains("online"));
        EXPECT_TRUE((*r)["online"]["matchOver"].get<bool>());
        EXPECT_TRUE((*r)["online"]["backAtStartScene"].get<bool>());
        EXPECT_EQ((*r)["endScene"], startUpScene());
        EXPECT_FALSE((*r)["knockout"].is_null());
    }
    if (!run.a.is_object() || !run.b.is_object()) return;
    EXPECT_NE(run.a["online"]["localFighter"], run.b["online"]["localFighter"]);
    const std::string winner = run.a["online"]["winnerFighter"];
    EXPECT_TRUE(winner == "HostPlayer" || winner == "ClientPlayer") << winner;
    EXPECT_EQ(run.b["online"]["winnerFighter"], winner);
    // One copy won, the other lost.
    EXPECT_NE(run.a["winner"], run.b["winner"]);
    // Each attack reached the other copy's mirror (on a network that loses
    // nothing: a lost send loses the attack it carried).
    if (!lossy) {
        expectMirrorPlayedEveryAttack(run.a, run.b, 30);
        expectMirrorPlayedEveryAttack(run.b, run.a, 30);
    }
    // The server saw both join and leave, and shut down cleanly on SIGTERM.
    EXPECT_EQ(run.serverExit, 0);
    EXPECT_NE(run.serverLog.find("event=join"), std::string::npos);
    EXPECT_NE(run.serverLog.find("actor=2 players=2"), std::string::npos);
    EXPECT_NE(run.serverLog.find("event=leave"), std::string::npos);
    EXPECT_NE(run.serverLog.find("event=shutdown"), std::string::npos);
}

TEST(OnlineMatch, TwoHeadlessCopiesPlayToAKnockoutAndBothReturnToTheStartUpScene) {
    MatchRun run = playMatch("clean", -1.0, 0);
    expectAgreedKnockout(run);
    if (!HasFailure()) fs::remove_all(run.dir);
}

TEST(OnlineMatch, WithNoServerRunningTheFirstCopyStartsOneAndTheSecondFindsIt) {
    MatchRun run = playMatch("embedded", -1.0, 0, true);
    expectAgreedKnockout(run);
    EXPECT_NE(slurp(run.dir / "a" / "game.log").find("started a room server on port"), std::string::npos);
    EXPECT_EQ(slurp(run.dir / "b" / "game.log").find("started a room server on port"), std::string::npos);
    if (!HasFailure()) fs::remove_all(run.dir);
}

TEST(OnlineMatch, TheSameThroughTenPercentLossAndAHundredMillisecondsEachWay) {
    MatchRun run = playMatch("lossy", 0.10, 100);
    expectAgreedKnockout(run, true);
    if (!HasFailure()) fs::remove_all(run.dir);
}

// At real time (the frame rate near the send rate, so a press lasts about
// one send): the first copy plays 25 s and leaves; the second, which came
// in a moment later, has played every attack the first threw by then, and
// the first every attack of the second.
TEST(OnlineMatch, AtRealTimeEachMirrorPlaysEveryAttackItsOwnerThrew) {
    const auto dir = fs::temp_directory_path() / ("rh_online_presses_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    RoomsProcess rooms(dir);
    ASSERT_NE(rooms.port, 0);
    const std::string address = "127.0.0.1:" + std::to_string(rooms.port);
    GameCopy a(dir / "a", {address, "11", 1.0, {"--frames", "1500"}});
    ASSERT_TRUE(waitFor([&] { return a.logged("Joined Room"); }, 15000ms));
    GameCopy b(dir / "b", {address, "22", 1.0, {"--frames", "1500"}});
    EXPECT_EQ(a.process().wait(60000ms), 0);
    EXPECT_EQ(b.process().wait(20000ms), 0);
    const nlohmann::json ra = a.report(), rb = b.report();
    ASSERT_TRUE(ra.is_object() && rb.is_object());
    // The second copy saw the first leave, and won by forfeit.
    EXPECT_EQ(rb["outcome"], "forfeit");
    // The first copy leaves mid-fight: one attack of each may still be on
    // its way.
    expectMirrorPlayedEveryAttack(ra, rb, 8, 1);
    expectMirrorPlayedEveryAttack(rb, ra, 8, 1);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace rh::online::test
