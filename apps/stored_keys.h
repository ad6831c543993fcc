#pragma once
// The keys the game keeps in the player's store, each with the one type the game reads it
// as. A key of another type reads as absent, so a hand edit of the wrong type would quietly
// undo progress: the store command refuses one, and play warns of one it finds.
#include <optional>
#include <string_view>

namespace gl {
class StoreSystem;
}

namespace gl::app {

// "int", "float" or "string" for a key the game reads; nothing for any other key.
std::optional<std::string_view> GameTypeOf(std::string_view key);
// One warning for each stored key of the game's that holds another type than the game reads.
void WarnOfMistypedKeys(const StoreSystem& store);

}  // namespace gl::app
