// The preference store opened on a file of any content: it opens (moving a
// damaged file aside or falling back to memory), every value reads, a write
// is taken, and the store reopens.
#include "FuzzSupport.h"
#include "platform/prefs/PrefStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const auto dir = rh::fuzz::scratchDir() / "prefs";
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
    return 0;
}
