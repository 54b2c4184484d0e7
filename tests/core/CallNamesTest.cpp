// Names a component calls by name later are resolved when its scene loads:
// a delayed call the type declares but does not register is a load error
// naming the file, the object and the method; a name made up at run time is
// warned about once, naming the caller, when it is scheduled rather than
// seconds later when it falls due.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestComponents.h"
#include "platform/core/Log.h"
#include "platform/core/TypeBuilder.h"

namespace rh::test {
namespace {

// Rings later through a delayed call of its own registered method.
class Bell : public Component {
    RH_COMPONENT(Bell)
public:
    static void describe(TypeBuilder<Bell>& t) { t.method("Ring", &Bell::Ring).calls("Ring"); }
    int rings = 0;
    void Ring() { ++rings; }
};

// Declares a call of a name it never registered (a misspelling).
class CrackedBell : public Component {
    RH_COMPONENT(CrackedBell)
public:
    static void describe(TypeBuilder<CrackedBell>& t) { t.method("Ring", &CrackedBell::Ring).calls("Rnig"); }
    void Ring() {}
};

RH_DEFINE_COMPONENT(Bell)
RH_DEFINE_COMPONENT(CrackedBell)

class CallNames : public ::testing::Test {
protected:
    void SetUp() override {
        engine = makeTestEngine();
        engine->registry().add<Bell>();
        engine->registry().add<CrackedBell>();
    }
    std::size_t warningsMentioning(const LogCapture& log, std::string_view text) const {
        return std::size_t(std::count_if(log.entries().begin(), log.entries().end(), [&](const LogEntry& e) {
            return e.level == LogLevel::Warning && e.text.find(text) != std::string::npos;
        }));
    }
    std::unique_ptr<EngineRunner> engine;
};

TEST_F(CallNames, DeclaredCallsOfRegisteredMethodsLoadAndRunWhenDue) {
    ASSERT_TRUE(engine->loadSceneNow("calls_declared")) << engine->lastError();
    auto* bell = engine->findById("bell")->getComponent<Bell>();
    bell->invoke("Ring", 0.5f);
    engine->runFrame(0.4f);
    EXPECT_EQ(bell->rings, 0);
    engine->runFrame(0.2f);
    EXPECT_EQ(bell->rings, 1);
}

TEST_F(CallNames, ADeclaredCallOfAMissingMethodRefusesTheSceneNamingFileObjectAndMethod) {
    LogCapture log;
    EXPECT_FALSE(engine->loadSceneNow("calls_misspelt"));
    const std::string& err = engine->lastError();
    EXPECT_NE(err.find("calls_misspelt.json"), std::string::npos) << err;
    EXPECT_NE(err.find("'cracked'"), std::string::npos) << err;
    EXPECT_NE(err.find("CrackedBell"), std::string::npos) << err;
    EXPECT_NE(err.find("'Rnig'"), std::string::npos) << err;
    EXPECT_EQ(engine->activeScene(), nullptr) << "nothing of the refused scene is running";
}

TEST_F(CallNames, ANameMadeUpAtRunTimeIsWarnedOnceWhenScheduledNamingTheCaller) {
    ASSERT_TRUE(engine->loadSceneNow("calls_declared")) << engine->lastError();
    auto* bell = engine->findById("bell")->getComponent<Bell>();
    LogCapture log;
    const std::string made = std::string("Ri").append("ngg");
    bell->invoke(made, 6.0f);
    EXPECT_EQ(warningsMentioning(log, "'Ringg'"), 1u) << "warned at once, not six seconds later";
    EXPECT_EQ(warningsMentioning(log, "Bell"), 1u);
    EXPECT_TRUE(log.contains("'Bell'", LogLevel::Warning)) << "names the calling object";
    bell->invoke(made, 1.0f);
    for (int i = 0; i < 8; ++i) engine->runFrame(1.0f);
    EXPECT_EQ(warningsMentioning(log, "'Ringg'"), 1u)
        << "neither the second schedule nor the due calls repeat it";
    EXPECT_EQ(bell->rings, 0);
}

}  // namespace
}  // namespace rh::test
