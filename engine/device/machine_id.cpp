/*
 * Finds or creates the id of this machine and derives the app's own id from it. Read tries the
 * system files in order, then the file kept in the data directory, and generates an id only when
 * none of them holds a valid one. Ids from files go through Parse, whose lowercase result is what
 * Bytes needs when AppSpecific builds the hash key.
 */
#include "engine/device/machine_id.h"

#include <array>
#include <cctype>
#include <random>
#include <sstream>

#include "platform/digest.h"
#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/output_file.h"

namespace gl {

namespace {

constexpr const char* kOwnFile = "device-id";

// A file that cannot be read and one with malformed content both give nothing, so Read simply
// moves on to its next source.
std::optional<std::string> ReadIdFile(const std::filesystem::path& file) {
  std::string text, error;
  if (!ReadWholeFile(file, kMaxSettingsBytes, text, error)) return std::nullopt;
  return MachineId::Parse(text);
}

// Expects lowercase hex, since letters are counted from 'a': "3f" becomes 3 * 16 + 15 = 63. Text
// shorter than 32 digits leaves the remaining bytes zero.
std::array<uint8_t, 16> Bytes(std::string_view hex) {
  std::array<uint8_t, 16> out{};
  auto nibble = [](char c) { return static_cast<uint8_t>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10); };
  for (std::size_t i = 0; i < out.size() && 2 * i + 1 < hex.size(); ++i)
    out[i] = static_cast<uint8_t>(nibble(hex[2 * i]) << 4 | nibble(hex[2 * i + 1]));
  return out;
}

}  // namespace

std::optional<std::string> MachineId::Parse(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // Checked after line ends are trimmed; a trailing space still counts and makes the text invalid.
  if (text.size() != 32) return std::nullopt;
  std::string id;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    id.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  // All zeros marks an uninitialised id.
  if (id.find_first_not_of('0') == std::string::npos) return std::nullopt;
  return id;
}

std::string MachineId::Generate() {
  std::random_device rd;
  std::array<uint8_t, 16> bytes{};
  for (auto& b : bytes) b = static_cast<uint8_t>(rd());
  return Digest::Hex(bytes);
}

std::string MachineId::Read(const std::filesystem::path& dataDir, std::string* keepError) {
  static const std::filesystem::path systemFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
  return Read(systemFiles, dataDir, keepError);
}

std::string MachineId::Read(std::span<const std::filesystem::path> systemFiles, const std::filesystem::path& dataDir,
                            std::string* keepError) {
  for (const std::filesystem::path& file : systemFiles)
    if (auto id = ReadIdFile(file)) return *id;
  const std::filesystem::path own = dataDir / kOwnFile;
  if (auto id = ReadIdFile(own)) return *id;
  // Also reached when the kept file exists but does not parse; its content is then replaced.
  const std::string id = Generate();
  OutputFile out;
  std::string error;
  if (!out.Open(own, error)) {
    // A write-protected data folder, as the store allows: told, and the run goes on.
    Log::Warning("device: " + error + "; the device id will change next run");
    return id;
  }
  out.Write(id + "\n");
  if (!out.Close(error)) {  // a failed write is told here, and the cut file removed
    Log::Warning("device: " + error + "; the device id will change next run");
    if (keepError) *keepError = error;
  }
  return id;
}

std::string MachineId::AppSpecific(std::string_view machineId, std::string_view packageId) {
  const std::array<uint8_t, 16> key = Bytes(machineId);
  // The same machine and package always give the same id, so it need not be stored. Half of the
  // 32-byte code is used, which makes 32 hex digits.
  const std::array<uint8_t, 32> mac = Digest::HmacSha256(key, Utf8::Bytes(packageId));
  return Digest::Hex(std::span<const uint8_t>(mac.data(), 16));
}

}  // namespace gl
