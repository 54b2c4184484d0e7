/*
 * Plays one online match between two real game copies and judges it from the JSON reports they
 * leave. playPair starts a room server, or only picks a port when the copies bring their own, puts
 * a relay before each copy where the setup calls for it, brings in the fault and waits for the
 * copies to end before it reads a report. The checks go by the outcome strings and by the time of
 * each drop against the moment of the fault. Copy b is the one killed or stopped, so a's report is
 * there to judge. Broken rules gather as text in problems, and one run can show several.
 */
#include "FaultPairs.h"

#include <signal.h>

#include <memory>
#include <thread>

#include "GameProcesses.h"
#include "LossyRelay.h"

namespace rh::online::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A drop is shown within this long of its cause.
constexpr long long kShownWithinMs = 3000;
// Longest a copy may take from its start to its report.
constexpr auto kCopyTimeout = 120s;

// A report can be null or the discarded value of a failed parse. is_object() turns both away, and
// the text returned then is neither a result nor a drop.
std::string outcomeOf(const nlohmann::json& r) {
    return r.is_object() && r.contains("outcome") ? r["outcome"].get<std::string>() : "no report";
}
// Milliseconds on the system clock, to be set against unixMs(); 0 when the report gives no time.
long long dropMs(const nlohmann::json& r) {
    return r.is_object() && r.contains("online") ? r["online"].value("dropUnixMs", 0LL) : 0LL;
}
std::string fighterOf(const nlohmann::json& r) {
    return r.is_object() && r.contains("online") ? r["online"].value("localFighter", "") : "";
}
bool won(const nlohmann::json& r) { return r.is_object() && r.value("winner", "") == "player"; }
bool isResult(const std::string& o) { return o == "knockout" || o == "time"; }
// The two words tell the sides apart: the copy that lost its own link reports "disconnected", the
// one left behind reports "forfeit".
bool isDrop(const std::string& o) { return o == "disconnected" || o == "forfeit"; }

}  // namespace

const char* faultName(Fault f) {
    switch (f) {
        case Fault::None:
            return "none";
        case Fault::KillCopy:
            return "copy killed";
        case Fault::StopCopy:
            return "copy silent";
        case Fault::KillServer:
            return "server killed";
        case Fault::CutConnection:
            return "own connection cut";
    }
    return "?";
}

// Two copies have met when each played a different fighter. Copy a must name one, while a copy b
// without a report passes, as after KillCopy and StopCopy.
bool PairResult::met() const {
    const std::string fa = fighterOf(a), fb = fighterOf(b);
    if (fa.empty()) return false;
    return !b.is_object() || (!fb.empty() && fb != fa);
}

// Looks at each outcome by itself. Whether both copies name the same winner is checked in
// playPair.
bool PairResult::finished() const {
    const std::string oa = outcomeOf(a), ob = outcomeOf(b);
    return (isResult(oa) || isDrop(oa)) && (!b.is_object() || isResult(ob) || isDrop(ob));
}

// The server, the relays and the copies are declared in that order, so they are destroyed in
// reverse: a copy goes before the relay it talks through, and the server goes last.
PairResult playPair(const PairSetup& setup, const fs::path& dir) {
    PairResult run;
    run.dir = dir;
    // Files of an earlier run would mislead the waits below: an old rooms.out could be read as the
    // new server's port.
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::unique_ptr<RoomsProcess> rooms;
    std::uint16_t port = 0;
    if (setup.embedded) {
        port = freeUdpPort();
    } else {
        rooms = std::make_unique<RoomsProcess>(dir);
        port = rooms->port;
        // The port stays 0 when the server printed none in time. Both reports are then null, so
        // met() and finished() are false too.
        if (port == 0) {
            run.problems.push_back("the room server did not start");
            return run;
        }
    }
    // A cut needs the relays even without loss, since it is the relay that throws the datagrams
    // away.
    const bool relayed = !setup.embedded && (setup.loss > 0.0 || setup.fault == Fault::CutConnection);
    std::unique_ptr<LossyRelay> relayA, relayB;
    if (relayed) {
        // Seeds are spread so that nothing in a pair shares one: seed 1 gives the relays 3 and 4
        // and the copies 13 and 14, seed 2 gives 5 and 6, 15 and 16.
        relayA = std::make_unique<LossyRelay>(port, setup.loss, setup.delayMs, setup.seed * 2 + 1);
        relayB = std::make_unique<LossyRelay>(port, setup.loss, setup.delayMs, setup.seed * 2 + 2);
    }
    auto address = [&](LossyRelay* r) { return "127.0.0.1:" + std::to_string(r ? r->port() : port); };
    GameCopy a(dir / "a", {address(relayA.get()), std::to_string(setup.seed * 2 + 11), setup.pace, {}});
    // Holding b back until a is in a room lets b find that room, where a simultaneous start has
    // both searching at once.
    if (!setup.simultaneous) waitFor([&] { return a.logged("Joined Room"); }, 20s);
    GameCopy b(dir / "b", {address(relayB.get()), std::to_string(setup.seed * 2 + 12), setup.pace, {}});

    if (setup.fault != Fault::None) {
        waitFor([&] { return a.logged("Joined Room") && b.logged("Joined Room"); }, 30s);
        std::this_thread::sleep_for(std::chrono::duration<double>(setup.faultAfterSeconds));
        // Taken just before the fault is brought in, so the time it needs to take effect counts
        // towards the limit.
        run.faultUnixMs = unixMs();
        switch (setup.fault) {
            case Fault::KillCopy:
                b.process().signal(SIGKILL);
                break;
            case Fault::StopCopy:
                // A stopped process keeps its socket but sends nothing, so a has only the silence
                // to go by.
                b.process().signal(SIGSTOP);
                break;
            case Fault::KillServer:
                if (rooms) rooms->process->signal(SIGKILL);
                break;
            case Fault::CutConnection:
                // Only a's relay is cut. Copy b keeps its link and sees a vanish, hence the
                // different outcomes expected of the two below.
                if (relayA) relayA->cut(true);
                break;
            case Fault::None:
                break;
        }
    }
    if (a.process().wait(kCopyTimeout) < 0) run.problems.push_back("copy a never ended");
    // Sent only now, so that b stayed silent for the whole of a's run. A stopped process cannot
    // end by itself, but SIGKILL ends it all the same.
    if (setup.fault == Fault::StopCopy) b.process().signal(SIGKILL);
    const bool bKilled = setup.fault == Fault::KillCopy || setup.fault == Fault::StopCopy;
    // A killed b only has to be collected; otherwise it gets 30 s beyond the end of a to finish
    // its own match.
    if (b.process().wait(bKilled ? 5s : 30s) < 0) run.problems.push_back("copy b never ended");
    if (rooms) {
        // The server is stopped after the waits for both copies, so that its end is not taken for
        // a drop in the match.
        rooms->process->signal(SIGTERM);
        rooms->process->wait(10s);
    }
    run.a = a.report();
    if (!bKilled) run.b = b.report();

    // The rules.
    auto problem = [&](const std::string& p) { run.problems.push_back(p); };
    const std::string oa = outcomeOf(run.a), ob = outcomeOf(run.b);
    if (!run.met()) problem("the copies did not meet (a: " + oa + ", b: " + ob + ")");
    if (won(run.a) && won(run.b)) problem("both copies won");
    // With a fault at 10000, a drop shown at 13000 is 3000 ms late and passes; one at 13001 is a
    // problem.
    auto shownSoon = [&](const char* who, const nlohmann::json& r, long long since) {
        const long long ms = dropMs(r) - since;
        if (ms > kShownWithinMs)
            problem(std::string("copy ") + who + " showed the drop " + std::to_string(ms) + " ms after it");
    };
    auto expectOutcome = [&](const char* who, const std::string& got, const char* want) {
        if (got != want) problem(std::string("copy ") + who + ": " + got + ", not " + want);
    };
    switch (setup.fault) {
        case Fault::None:
            if (isResult(oa) && isResult(ob)) {
                // Compared by fighter, because "winner" is told from each copy's own side:
                // "player" in one report and in the other means two different fighters.
                if (run.a["online"]["winnerFighter"] != run.b["online"]["winnerFighter"])
                    problem("the copies disagree on the winner");
                if (!run.a["online"].value("backAtStartScene", false) ||
                    !run.b["online"].value("backAtStartScene", false))
                    problem("a copy did not end back at the start-up scene");
            } else if (isDrop(oa) || isDrop(ob)) {
                // A drop the network made: both sides must show it, close together.
                if (!isDrop(oa) || !isDrop(ob))
                    problem("one copy dropped (" + oa + ") and the other " + ob);
                else if (std::llabs(dropMs(run.a) - dropMs(run.b)) > kShownWithinMs)
                    problem("the two copies showed the drop " +
                            std::to_string(std::llabs(dropMs(run.a) - dropMs(run.b))) + " ms apart");
                // A forfeit win needs a side that lost its link. Both may be "disconnected", but
                // both cannot be the one left behind.
                if (oa == "forfeit" && ob == "forfeit") problem("both copies won by forfeit");
            } else {
                // Reached when neither copy dropped and at least one has no result, for example no
                // report at all.
                problem("no result (a: " + oa + ", b: " + ob + ")");
            }
            break;
        case Fault::KillCopy:
        case Fault::StopCopy:
            // Only a is judged here; b had no chance to report.
            expectOutcome("a", oa, "forfeit");
            shownSoon("a", run.a, run.faultUnixMs);
            break;
        case Fault::KillServer:
            // Without a server neither copy can win by the other's leaving, so both must count
            // themselves as cut off.
            expectOutcome("a", oa, "disconnected");
            expectOutcome("b", ob, "disconnected");
            shownSoon("a", run.a, run.faultUnixMs);
            shownSoon("b", run.b, run.faultUnixMs);
            break;
        case Fault::CutConnection:
            expectOutcome("a", oa, "disconnected");
            expectOutcome("b", ob, "forfeit");
            shownSoon("a", run.a, run.faultUnixMs);
            shownSoon("b", run.b, run.faultUnixMs);
            break;
    }
    return run;
}

}  // namespace rh::online::test
