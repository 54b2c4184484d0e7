/*
 * Picks one of four suffixes in turn: step 6 gives (6 - 1) % 4 = 1, one dot.
 */
#include "frontend/LoadingText.h"

namespace rh::frontend {

std::string loadingTextStep(const std::string& word, int step) {
    static const char* dots[] = {" ", " .", " . .", " . . ."};
    return word + dots[(step - 1) % 4];
}

}  // namespace rh::frontend
