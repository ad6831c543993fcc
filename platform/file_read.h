#pragma once
// Reading a file the game is given (an asset, a layout file, a settings or configuration
// file) whole, with a bound: only a regular file of at most `maxBytes` is read. A FIFO, a
// device (a link to /dev/zero) or a folder is refused at once, never waited on or read for
// ever, and so is a file past the bound.
#include <cstddef>
#include <filesystem>
#include <string>

namespace gl {

// False with `error` saying why ("not a regular file", "larger than 16 MiB", the system's
// reason); the caller names the file.
bool ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& error);

// The bounds of the files the game reads, each far above what the game ships.
inline constexpr std::size_t kMaxAssetBytes = std::size_t{64} << 20;   // a sound clip, a picture, a font
inline constexpr std::size_t kMaxTextBytes = std::size_t{64} << 20;    // layout rows
inline constexpr std::size_t kMaxSettingsBytes = std::size_t{4} << 20; // a settings or configuration file

}  // namespace gl
