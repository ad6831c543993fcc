/*
 * Turns the stage table into a list of paths with their file contents, then saves such a list to
 * disk. Generate parses each stage's table line into a description, hands it to a builder, and
 * queues one scene and three layout texts per stage, with sounds and pictures after them. WriteAll
 * works from that list alone, so nothing touches the disk until the content has been made. Both
 * stop at the first failure and return false with the error text in place.
 */
#include "content/content_generator.h"

#include <fstream>
#include <system_error>

#include "content/sound_library.h"
#include "content/logo_art.h"
#include "content/splash_builder.h"
#include "content/stage_builder.h"
#include "content/stage_description.h"
#include "content/stage_table.h"
#include "platform/number_text.h"
#include "platform/output_file.h"
#include "platform/wav_format.h"
#include "sound/sound_clips.h"

namespace gl::content {

namespace {

// Layout text: six values a line, "," between them, LF line ends, one empty line at the end.
std::string LayoutText(const std::vector<LayoutRow>& rows) {
  std::string text;
  for (const LayoutRow& r : rows) {
    for (std::size_t i = 0; i < r.size(); ++i) {
      if (i) text += ',';
      text += NumberText(r[i]);
    }
    text += '\n';
  }
  // Written even when there are no rows, so an empty layout is a single line feed and not an empty
  // file.
  text += '\n';
  return text;
}

}  // namespace

bool ContentGenerator::Generate(std::vector<GeneratedFile>& files, std::vector<StageSummary>& stages,
                                std::string& error) {
  files.clear();
  stages.clear();
  files.push_back({"scenes/Splash.json", SplashBuilder::SceneText()});
  for (int n = 1; n <= StageTable::kStages; ++n) {
    StageDescription d;
    // On failure the lists keep what was finished before: if stage 3 fails, files holds the splash
    // scene and eight stage files, and stages holds two rows.
    if (!ParseStageDescription(n, StageTable::Line(n), d, error)) return false;
    // A new builder for each stage gets the same seed; the stages differ through d.
    StageBuilder builder(d, kSeed);
    StageContent content;
    if (!builder.Build(content, error)) return false;
    const std::string name = "Stage_" + std::to_string(n);
    // The scene text is moved out, so content.sceneText must not be read after this; the rows and
    // the object count are still needed below.
    files.push_back({"scenes/" + name + ".json", std::move(content.sceneText)});
    files.push_back({"text/" + name + "_data.txt", LayoutText(content.enemies)});
    files.push_back({"text/" + name + "_item.txt", LayoutText(content.items)});
    files.push_back({"text/" + name + "_midder.txt", LayoutText(content.minions)});
    stages.push_back({n, content.objects, content.enemies.size(), content.items.size(), content.minions.size()});
  }
  for (const sound::SoundClip& c : sound::SoundClips())
    files.push_back({"audio/" + c.name + ".wav", EncodeWav(c.clip.Pcm(), 1, sound::SynthClip::kRate)});
  // The pictures: the logo (the splash shows it; desktop icons are made from it) and a
  // still for each cross-promotion clip of settings/VideoList.json.
  files.push_back({"images/logo.png", EncodePng(DrawLogo(kLogoSize))});
  files.push_back({"images/coin.png", EncodePng(DrawCoin(kCoinSize))});
  files.push_back({"images/hand.png", EncodePng(DrawHand(kCoinSize))});
  files.push_back({"images/fire.png", EncodePng(DrawFlame(kCoinSize))});
  files.push_back({"images/promo_brindle_blocks.png", EncodePng(DrawPromoThumbnail("BLOCKS", kThumbnailSize, 0x2A9D8F, 0xE9C46A))});
  files.push_back({"images/promo_brindle_drift.png", EncodePng(DrawPromoThumbnail("DRIFT", kThumbnailSize, 0x3A0CA3, 0xF72585))});
  return true;
}

bool ContentGenerator::WriteAll(const std::filesystem::path& assetsDir, const std::vector<GeneratedFile>& files,
                                std::string& error) {
  for (const GeneratedFile& f : files) {
    const std::filesystem::path path = assetsDir / f.path;
    std::error_code ec;
    // The folder must exist before the file is opened. One that is already there is no error, and
    // the error code overload reports failure without throwing.
    std::filesystem::create_directories(path.parent_path(), ec);
    OutputFile out;
    if (!out.Open(path, error)) return false;
    out.Write(f.text);
    // A file counts as written only once Close succeeds. Files saved before a failing one stay on
    // disk.
    if (!out.Close(error)) return false;
  }
  return true;
}

}  // namespace gl::content
