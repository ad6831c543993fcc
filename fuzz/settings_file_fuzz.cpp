// Feeds arbitrary text to the settings file loader as a shipped settings file, through the
// same Resources call the game makes, into the settings records the game reads (the ad
// simulation, the cross-promotion list, the ad unit ids) and one record with every kind of
// field. Besides not crashing, the loader must keep its word: a refused file gets one error
// naming the file and leaves the record exactly as it was; a read file logs no error.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "engine/services/ads_sim.h"
#include "fuzz/fuzz_check.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "publisher/ads/ad_unit_id.h"
#include "publisher/crosspromo/cp_video_list.h"

namespace gl {
namespace {

namespace fs = std::filesystem;

struct Entry {
  std::string name;
  float weight = 1;
  std::vector<int32_t> counts;
  void Fields(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "weight", weight);
    Field(v, "counts", counts);
  }
};

// Every kind of value a settings record can hold, a reference among them (always refused).
struct EveryKind {
  bool enabled = true;
  int32_t count = 2;
  float speed = 1.5f;
  std::string title = "none";
  Vec2 size{1, 2};
  Vec3 offset{0, 0, 0};
  Quat turn = kIdentity;
  Color tint{1, 1, 1, 1};
  std::vector<Entry> entries{Entry{"first", 2, {1, 2}}};
  std::vector<std::vector<float>> grid{{1, 2}, {3}};
  std::vector<bool> flags{true, false};
  Entry featured;
  Ref<GameObject> target;
  void Fields(FieldVisitor& v) {
    Field(v, "enabled", enabled);
    Field(v, "count", count);
    Field(v, "speed", speed);
    Field(v, "title", title);
    Field(v, "size", size);
    Field(v, "offset", offset);
    Field(v, "turn", turn);
    Field(v, "tint", tint);
    Field(v, "entries", entries);
    Field(v, "grid", grid);
    Field(v, "flags", flags);
    Field(v, "featured", featured);
    Field(v, "target", target);
  }
};

// Settings objects that are engine objects lend their fields for the load.
template <class T>
struct Lent {
  T& object;
  void Fields(FieldVisitor& v) { object.Fields(v); }
};

// Every value a record holds, as text, to tell whether a refused load left it alone.
class Fingerprint final : public FieldVisitor {
 public:
  std::string text;
  void Visit(std::string_view n, bool& v) override { Add(n, v ? "true" : "false"); }
  void Visit(std::string_view n, int32_t& v) override { Add(n, std::to_string(v)); }
  void Visit(std::string_view n, float& v) override { Bits(n, &v, 1); }
  void Visit(std::string_view n, std::string& v) override { Add(n, std::to_string(v.size()) + ":" + v); }
  void Visit(std::string_view n, Vec2& v) override { Bits(n, &v.x, 2); }
  void Visit(std::string_view n, Vec3& v) override { Bits(n, &v.x, 3); }
  void Visit(std::string_view n, Quat& v) override {
    const float q[4] = {v.x, v.y, v.z, v.w};
    Bits(n, q, 4);
  }
  void Visit(std::string_view n, Color& v) override {
    const float c[4] = {v.r, v.g, v.b, v.a};
    Bits(n, c, 4);
  }
  void VisitRef(std::string_view n, RefAccess& ref) override { Add(n, ref.Get() ? "set" : "empty"); }
  void VisitList(std::string_view n, ListAccess& list) override {
    Add(n, "[" + std::to_string(list.Size()));
    for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(*this, i);
    text += "]";
  }
  void VisitStruct(std::string_view n, StructAccess& record) override {
    Add(n, "{");
    record.VisitFields(*this);
    text += "}";
  }

 private:
  void Add(std::string_view name, const std::string& value) {
    text += std::string(name) + "=" + value + ";";
  }
  void Bits(std::string_view name, const float* values, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) {
      uint32_t bits = 0;
      std::memcpy(&bits, &values[i], sizeof bits);
      out += std::to_string(bits) + ",";
    }
    Add(name, out);
  }
};

template <class T>
std::string PrintOf(T& record) {
  struct Access final : StructAccess {
    T& r;
    explicit Access(T& rr) : r(rr) {}
    void VisitFields(FieldVisitor& v) override { r.Fields(v); }
  } access(record);
  Fingerprint print;
  access.VisitFields(print);
  return print.text;
}

int Errors() {
  int n = 0;
  for (const LogEntry& e : Log::Entries()) n += e.level == LogLevel::Error;
  return n;
}

// A shipped asset folder of the fuzzer's own, removed when it ends.
struct Assets {
  fs::path dir;
  fs::path file;
  ~Assets() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

const Assets& TheAssets() {
  static const Assets assets = [] {
    const fs::path dir = fs::temp_directory_path() / ("gauntlane-settings-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(dir / "settings");
    return Assets{dir, dir / "settings" / "Fuzzed.json"};
  }();
  return assets;
}

template <class T>
void CheckLoad(T& record) {
  const std::string before = PrintOf(record);
  Log::ClearEntries();
  const bool loaded = Resources::LoadSettings("Fuzzed", record);
  if (loaded) {
    FuzzCheck(Errors() == 0, "a read file logs no error");
    return;
  }
  FuzzCheck(Errors() == 1, "a refused file logs one error");
  FuzzCheck(Log::Entries().back().message.find(TheAssets().file.string()) != std::string::npos,
            "the error names the file");
  FuzzCheck(Log::Entries().back().message.find('\n') == std::string::npos, "the error is one line");
  FuzzCheck(PrintOf(record) == before, "a refused file leaves the record as it was");
}

void CheckSettings(std::string_view text) {
  const Assets& assets = TheAssets();
  std::ofstream(assets.file, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
  World world(WorldOptions{.dataDir = assets.dir / "data", .assetDir = assets.dir, .quietLog = true});
  EveryKind every;
  CheckLoad(every);
  AdsSimSettings ads;
  CheckLoad(ads);
  CPVideoList videos;
  Lent<CPVideoList> lentVideos{videos};
  CheckLoad(lentVideos);
  AdUnitID ids;
  Lent<AdUnitID> lentIds{ids};
  CheckLoad(lentIds);
}

}  // namespace
}  // namespace gl

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gl::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  gl::CheckSettings(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
