#pragma once
// The shipped fight scene booted headless on a store of its own, with a
// fixed seed: the fixture the fighters' scene tests share.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "../TempDir.h"
#include "app/GameHost.h"
#include "match/FKManage.h"
#include "platform/core/Log.h"

namespace rh::test {

class ShippedFight : public ::testing::Test {
protected:
    explicit ShippedFight(std::uint64_t seed) : seed_(seed) {}
    void SetUp() override {
        setLogToStderr(false);
        app::AppOptions o;
        o.headless = true;
        o.scene = "OfflineFight";
        o.dataDir = dir_.string();
        o.seed = seed_;
        o.seedGiven = true;
        o.quiet = true;
        host_ = std::make_unique<app::GameHost>(o);
        std::string err;
        ASSERT_TRUE(host_->boot(err)) << err;
    }
    void TearDown() override { host_.reset(); }
    FKManage& manager() { return *host_->engine().findWithTag("GameSettings")->getComponent<FKManage>(); }

    std::uint64_t seed_;
    TempDir dir_{"fighters"};
    std::unique_ptr<app::GameHost> host_;
};

}  // namespace rh::test
