/*
 * Gives each benchmark process its own scratch directory, boots a seeded headless match that keeps
 * its data there, and picks quantiles from the timings.
 */
#include "MatchClock.h"

#include <unistd.h>

#include "app/AttractMode.h"

namespace rh::bench {

ScratchData::ScratchData(const std::string& tag) {
    auto dir =
        std::filesystem::temp_directory_path() / ("rh_bench_" + tag + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path_ = dir.string();
}

ScratchData::~ScratchData() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<app::GameHost> bootAttractMatch(const std::string& dataDir, std::uint64_t seed,
                                                std::string& err) {
    app::AppOptions o;
    o.headless = true;
    o.scene = "OfflineFight";
    o.dataDir = dataDir;
    o.seed = seed;
    o.quiet = true;
    auto host = std::make_unique<app::GameHost>(o);
    if (!host->boot(err)) return nullptr;
    if (!app::enableAttractMode(host->engine())) {
        err = "no match manager in the fight scene";
        return nullptr;
    }
    return host;
}

// Leaves the samples sorted, which BM_FightFrame relies on to read its maximum from the back. For
// 200 samples, q = 0.99 picks index 198; q = 1 is clamped to 199.
double quantile(std::vector<double>& samples, double q) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    auto i = std::size_t(q * double(samples.size()));
    return samples[std::min(samples.size() - 1, i)];
}

}  // namespace rh::bench
