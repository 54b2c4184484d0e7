// The room server binary as an orchestrator drives it: SIGTERM drains it
// (ready turns 503, newcomers are refused, the running match goes on) and
// it exits by itself, with status 0, once the match's players have left.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "NetRig.h"

namespace rh::net::test {

std::pair<int, std::string> httpGet(int port, const std::string& path);  // DrainAndMetricsTest.cpp

namespace {

namespace fs = std::filesystem;

struct ServerProcess {
    pid_t pid = -1;
    fs::path out = fs::temp_directory_path() / ("rh_drain_" + std::to_string(::getpid()) + ".out");
    int port = 0, metricsPort = 0;
    ServerProcess() {
        pid = ::fork();
        if (pid == 0) {
            std::freopen(out.c_str(), "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execl(ROOMS_BIN, ROOMS_BIN, "--port", "0", "--metrics", "127.0.0.1:0", nullptr);
            ::_exit(127);
        }
        for (int k = 0; k < 200 && metricsPort == 0; ++k) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(out);
            std::string word;
            while (in >> word) {
                if (word == "port") in >> (port == 0 ? port : metricsPort);
            }
        }
    }
    ~ServerProcess() {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        std::error_code ec;
        fs::remove(out, ec);
    }
    // Exit status once it has exited, -1 while it runs.
    int exited() {
        int status = 0;
        if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) != pid) return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

bool pumpUntil(std::vector<Peer*> peers, const std::function<bool()>& done, int ms = 3000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
        for (Peer* p : peers) p->engine.runFrame(1.0f / 60.0f);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(DrainProcess, SigtermLetsTheRunningMatchFinishThenTheServerExits) {
    ServerProcess server;
    ASSERT_GT(server.metricsPort, 0) << "the server printed its ports";
    Peer a(std::uint16_t(server.port)), b(std::uint16_t(server.port));
    std::vector<Peer*> both{&a, &b};
    for (Peer* p : both) p->client.connectUsingSettings("1.0");
    ASSERT_TRUE(pumpUntil(both, [&] {
        return a.client.clientState() == ClientState::JoinedLobby &&
               b.client.clientState() == ClientState::JoinedLobby;
    }));
    a.client.joinOrCreateRandomRoom("SecuredRoom", {2, 0, true, true});
    ASSERT_TRUE(pumpUntil(both, [&] { return a.client.inRoom(); }));
    b.client.joinOrCreateRandomRoom("SecuredRoom", {2, 0, true, true});
    ASSERT_TRUE(pumpUntil(both, [&] { return b.client.inRoom() && a.client.playerList().size() == 2; }));
    EXPECT_EQ(httpGet(server.metricsPort, "/ready").first, 200);

    ::kill(server.pid, SIGTERM);
    ASSERT_TRUE(pumpUntil(both, [&] { return httpGet(server.metricsPort, "/ready").first == 503; }));
    Peer late(std::uint16_t(server.port));
    late.client.connectUsingSettings("1.0");
    std::vector<Peer*> all{&a, &b, &late};
    ASSERT_TRUE(
        pumpUntil(all, [&] { return late.client.connectionState() == ConnectionState::Disconnected; }));
    EXPECT_EQ(late.client.lastError(), "server draining");
    pumpUntil(
        all, [] { return false; }, 300);
    EXPECT_EQ(server.exited(), -1) << "a match is running";
    EXPECT_TRUE(a.client.inRoom());
    EXPECT_EQ(b.client.playerList().size(), 2u);

    a.client.leaveRoom(false);
    b.client.leaveRoom(false);
    int status = -1;
    ASSERT_TRUE(pumpUntil(
        all, [&] { return (status = server.exited()) != -1; }, 5000));
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace rh::net::test
