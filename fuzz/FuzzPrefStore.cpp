// The preference store opened on a file of any content: it opens (moving a
// damaged file aside or falling back to memory), every value reads, a write
// is taken, and the store reopens.
#include <unistd.h>

#include "FuzzSupport.h"
#include "platform/prefs/PrefStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory where the system has such a folder: the same SQLite code,
    // without a disk sync per commit.
    struct Base {
        fs::path path = fs::is_directory("/dev/shm")
                            ? fs::path("/dev/shm") / ("rh_fuzz_prefs_" + std::to_string(::getpid()))
                            : rh::fuzz::scratchDir();
        ~Base() {
            std::error_code ec;
            if (path.string().starts_with("/dev/shm/")) fs::remove_all(path, ec);
        }
    };
    static const Base base;
    const auto dir = base.path / "prefs";
    fs::remove_all(dir);
    fs::create_directories(dir);
    rh::fuzz::writeFile(dir / rh::PrefStore::kFileName, data, size);
    {
        auto store = rh::PrefStore::open(dir);
        for (const auto& e : store->entries()) {
            (void)store->getInt(e.key);
            (void)store->getFloat(e.key);
            (void)store->getString(e.key);
        }
        (void)store->getInt("Cash", 7);
        store->setInt("Cash", 5);
        store->setString("P_name", "Rico");
    }
    auto again = rh::PrefStore::open(dir);
    (void)again->entries();
    again->commit(rh::PrefStore::Batch().setInt("UnlockLevel", 2).setInt("Cash", 100));
    return 0;
}
