#pragma once
// This machine's identity as the app may use it. The machine id itself stays on the machine:
// the app gets a keyed hash of it and its package id, so no two apps can match their ids and
// the machine id cannot be read back from what the app sends.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace gl {

class MachineId {
 public:
  // The machine id (32 hex digits) from /etc/machine-id or the D-Bus copy of it; else an id
  // made once and kept in `dataDir`. When the made id cannot be written whole (the disk is
  // full), `keepError` says why ("cannot write FILE: reason"), no cut-short file is left and
  // the id is good for this run only; a data folder that cannot be written to at all (as the
  // store allows) is only warned about.
  static std::string Read(const std::filesystem::path& dataDir, std::string* keepError = nullptr);
  // The same with other places for the system's id (tests: none, to reach the kept one).
  static std::string Read(std::span<const std::filesystem::path> systemFiles, const std::filesystem::path& dataDir,
                          std::string* keepError);
  // 32 lowercase hex digits: the first 16 bytes of HMAC-SHA256 keyed by the machine id over
  // the package id.
  static std::string AppSpecific(std::string_view machineId, std::string_view packageId);
  // A machine id as the file holds it: 32 hex digits and an optional line end.
  static std::optional<std::string> Parse(std::string_view text);
  // A fresh random id of 32 lowercase hex digits.
  static std::string Generate();
};

}  // namespace gl
