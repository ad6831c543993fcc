#pragma once
// Builds a Scene from a scene file, in steps that a background load spreads over frames.
//
// The file, a JSON object:
//
//   {
//     "name": "Stage_3",                        (optional, for readers; the build list names scenes)
//     "assets": [                               (optional) assets the scene owns, by name
//       {"type": "Material", "name": "Enemy", "fields": {"properties": [{"name": "_Color", "value": [1, 0, 0]}]}}
//     ],
//     "objects": [                              root objects, in order
//       {
//         "name": "Stage",                      (default "GameObject")
//         "id": "stage",                        (optional) for {"id": ...} references
//         "tag": "Untagged",
//         "active": true,                       templates are objects stored inactive
//         "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//         "components": [
//           {"type": "Camera", "enabled": true, "fields": {"fieldOfView": 50}}
//         ],
//         "children": [ ...objects, in order... ]
//       }
//     ]
//   }
//
// Component types are looked up by their registered names; fields follow each component's
// Fields description (see FieldReader for the value forms, SceneIndex for references);
// fields left out keep the component's defaults. tests/fixtures/scenes/example.json shows
// every form.
//
// Objects are made first, in file order, with no hooks running (the world is put into
// construction for each step); fields are filled once every object exists, so references
// may point anywhere in the file. Any error stops the build with one message naming the
// file, the object path and the field, and the partial scene is torn down without hooks.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_index.h"
#include "platform/scene.h"

namespace gl {

class Component;
class Transform;
class World;

class SceneBuilder {
 public:
  // No authored scene comes near these (the largest stage is about 230 KB with under a
  // thousand objects); past them a file is refused before it is built, as building costs
  // some kilobytes an object.
  static constexpr std::size_t kMaxFileBytes = std::size_t{8} << 20;
  static constexpr std::size_t kMaxObjects = 50000;

  // Reads a scene file whole; false with `error` ("<file>: ...") for a folder, a file that
  // cannot be read, or one larger than kMaxFileBytes.
  static bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& error);

  // `label` names the file in messages.
  SceneBuilder(World& world, std::string label, std::string sceneName, int buildIndex);
  ~SceneBuilder();
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;

  // Reads the file's text and makes the assets; false when it is not a scene file.
  bool Parse(std::string_view text);
  // Does up to `budget` units of work (an object made, or the fields of a component or an
  // asset filled); false on an error.
  bool Step(std::size_t budget);
  bool finished() const { return finished_; }
  bool failed() const { return !error_.empty(); }
  // Share of the work done, 0 to 1.
  float progress() const;
  const std::string& error() const { return error_; }
  // The built scene while the builder holds it (finished and not taken), else null.
  Scene* scene() const { return finished_ ? scene_.get() : nullptr; }
  std::unique_ptr<Scene> TakeScene();
  // Drops the unfinished scene now (no hooks); the build counts as failed.
  void Abandon(std::string reason);

  // Parse and every step at once; null with `error` set on failure.
  static std::unique_ptr<Scene> Build(World& world, std::string_view text, std::string label, std::string sceneName,
                                      int buildIndex, std::string& error);
  // Tears down a scene that was never handed to the world: no hooks run.
  static void Discard(World& world, std::unique_ptr<Scene> scene);

 private:
  struct Pending {
    Component* component;
    const nlohmann::json* fields;
    std::size_t object;
  };
  struct PendingAsset {
    Object* asset;
    const nlohmann::json* fields;
    std::string name;
  };
  struct Level {
    const nlohmann::json* list;
    std::size_t next;
    Transform* parent;
    std::size_t parentObject;  // index into paths_, or npos for the roots
  };

  // Returns the work done: the object and its components.
  std::size_t BuildObject(Level& level);
  void BuildComponents(GameObject& object, std::size_t objectIndex, const nlohmann::json& list);
  void FillAsset(const PendingAsset& asset);
  void FillComponent(const Pending& pending);
  [[noreturn]] void Fail(std::string message);
  std::string ObjectPrefix(std::size_t objectIndex) const;
  std::size_t CountWork(const nlohmann::json& objects) const;

  World& world_;
  std::string label_;
  std::unique_ptr<Scene> scene_;
  SceneIndex index_;
  nlohmann::json doc_;
  std::vector<Level> stack_;
  std::vector<std::string> paths_;
  std::vector<Pending> pending_;
  std::vector<PendingAsset> assets_;
  std::size_t nextAsset_ = 0;
  std::size_t nextPending_ = 0;
  std::size_t workDone_ = 0;
  std::size_t workTotal_ = 1;
  bool parsed_ = false;
  bool finished_ = false;
  std::string error_;
};

}  // namespace gl
