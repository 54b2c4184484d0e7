// Stands in for a second game process sharing the preference store.
//   set DIR int|float|string KEY VALUE   write one value
//   get DIR int|float|string KEY         print one value
//   set-get DIR int KEY VALUE            write, then print what reads back and
//                                        "kept" or "not kept" (the setter's result)
//   write-range DIR PREFIX COUNT         PREFIX0..PREFIX<COUNT-1> = index
//   write-forever DIR                    k<i> = i and "last" = i for i = 0, 1, ...,
//                                        printing i once both are committed
//   win-forever DIR                      "UnlockLevel" = i and "Cash" = 100 * i in one
//                                        batch for i = 1, 2, ..., printing i after each
// Exit code 0 when every write was committed.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/prefs/PrefStore.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: prefs_test_helper set|get|write-range|write-forever DIR ...\n");
    return 2;
}

int setValue(rh::PrefStore& store, const std::string& type, const char* key, const char* value) {
    bool ok = type == "int"     ? store.setInt(key, std::stoi(value))
              : type == "float" ? store.setFloat(key, std::stof(value))
                                : store.setString(key, value);
    return ok ? 0 : 1;
}

int getValue(rh::PrefStore& store, const std::string& type, const char* key) {
    if (type == "int")
        std::printf("%d\n", store.getInt(key));
    else if (type == "float")
        std::printf("%.9g\n", double(store.getFloat(key)));
    else
        std::printf("%s\n", store.getString(key).c_str());
    return 0;
}

int writeRange(rh::PrefStore& store, const std::string& prefix, int count) {
    int failures = 0;
    for (int i = 0; i < count; ++i) failures += !store.setInt(prefix + std::to_string(i), i);
    return failures == 0 ? 0 : 1;
}

// Reports go straight to the pipe with write(2): nothing sits in a stdio
// buffer when the parent kills this process.
int writeForever(rh::PrefStore& store) {
    for (int i = 0;; ++i) {
        if (!store.setInt(std::string("k").append(std::to_string(i)), i) || !store.setInt("last", i))
            return 1;
        std::string line = std::to_string(i) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 1;
    }
}

int winForever(rh::PrefStore& store) {
    for (int i = 1;; ++i) {
        if (!store.commit(rh::PrefStore::Batch().setInt("UnlockLevel", i).setInt("Cash", 100 * i))) return 1;
        std::string line = std::to_string(i) + "\n";
        if (write(STDOUT_FILENO, line.data(), line.size()) != ssize_t(line.size())) return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    auto store = rh::PrefStore::open(argv[2]);
    if (store->file().empty()) return 3;  // fell back to memory: the file was unusable
    if (command == "set" && argc == 6) return setValue(*store, argv[3], argv[4], argv[5]);
    if (command == "get" && argc == 5) return getValue(*store, argv[3], argv[4]);
    if (command == "set-get" && argc == 6) {
        bool kept = store->setInt(argv[4], std::stoi(argv[5]));
        std::printf("%d %s\n", store->getInt(argv[4]), kept ? "kept" : "not kept");
        return 0;
    }
    if (command == "write-range" && argc == 5) return writeRange(*store, argv[3], std::stoi(argv[4]));
    if (command == "write-forever" && argc == 3) return writeForever(*store);
    if (command == "win-forever" && argc == 3) return winForever(*store);
    return usage();
}
