#pragma once
// The two fighters in the ring always wear clearly different kits: when the
// opponent's shorts or gloves come too close to the player's, the opponent
// changes into the stock kit farthest from the player's.
namespace rh {
class HumanBody;

namespace kits {

// True when the opponent's kit was changed.
bool keepApart(const HumanBody& player, HumanBody& opponent);

}  // namespace kits
}  // namespace rh
