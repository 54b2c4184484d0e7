// rh_synth: writes the game's sounds as 16-bit WAV files.
//   rh_synth OUTPUT_DIR [NAME...]   all sounds, or only the named ones
//   rh_synth --list                 the names, one a line
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "Recipes.h"

namespace fs = std::filesystem;
using rh::synth::Recipe;

// Returns 0 on success, 1 when the directory or a file fails, and 2 for bad arguments. Names are
// checked before the output directory is created, so a mistyped one stops the run with nothing
// written.
int main(int argc, char** argv) {
    const auto& recipes = rh::synth::soundRecipes();
    if (argc >= 2 && std::string(argv[1]) == "--list") {
        for (const Recipe& r : recipes) std::printf("%.*s\n", int(r.name.size()), r.name.data());
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: rh_synth OUTPUT_DIR [NAME...] | --list\n");
        return 2;
    }
    fs::path out = argv[1];
    // Points into the static table, which outlives the worker threads.
    std::vector<const Recipe*> chosen;
    for (int i = 2; i < argc; ++i) {
        const Recipe* found = nullptr;
        for (const Recipe& r : recipes)
            if (r.name == argv[i]) found = &r;
        if (!found) {
            std::fprintf(stderr, "rh_synth: unknown sound '%s'\n", argv[i]);
            return 2;
        }
        chosen.push_back(found);
    }
    if (chosen.empty())
        for (const Recipe& r : recipes) chosen.push_back(&r);

    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "rh_synth: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
        return 1;
    }

    // Long renders (music, crowd) dominate; a few workers keep the build quick.
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        // The atomic increment gives each worker a different index, and a worker leaves once its
        // index passes the end. One that finishes a short sound takes the next at once, so a long
        // render holds up only its own thread.
        for (std::size_t i; (i = next++) < chosen.size();) {
            const Recipe& r = *chosen[i];
            fs::path file = out / (std::string(r.name) + ".wav");
            // Kept in the output directory so the rename below stays within one directory.
            fs::path temp = out / (std::string(r.name) + ".wav.tmp");
            if (!rh::synth::writeWav16(temp.string(), r.render())) {
                std::fprintf(stderr, "rh_synth: cannot write %s\n", temp.c_str());
                failed = true;
                // A failed sound is skipped while the rest still render; the flag turns the exit
                // code to 1 at the end.
                continue;
            }
            std::error_code renameError;
            fs::rename(temp, file, renameError);  // readers never see half a file
            if (renameError) {
                std::fprintf(stderr, "rh_synth: cannot replace %s\n", file.c_str());
                failed = true;
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of one. With 8 cores and 3 chosen sounds,
    // 3 workers start.
    unsigned workers = std::max(1u, std::min(std::thread::hardware_concurrency(), unsigned(chosen.size())));
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < workers; ++w) threads.emplace_back(work);
    // The workers use main's locals by reference, so all must end before the flag is read and main
    // returns.
    for (std::thread& t : threads) t.join();
    return failed ? 1 : 0;
}
