/*
 * Turns a scene's JSON text into a Scene of objects, components and materials, in slices that can
 * be spread over frames. Parse checks the document, makes the materials and sets up the work. Each
 * Step goes on where the last one stopped: it first makes the hierarchy from a stack of open child
 * lists, then fills materials and components from queued fields. Stack and queues point into the
 * parsed document, which must stay unchanged until the build ends. Errors below Parse and Step
 * travel as a BuildError, which those two turn into an error text and a discarded scene.
 */
#include "engine/scene/scene_builder.h"

#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/scene/field_reader.h"
#include "platform/component_type.h"
#include "platform/file_read.h"
#include "platform/game_object.h"
#include "platform/material.h"

namespace gl {

using nlohmann::json;

namespace {
// Stands for "no parent" where an index into paths_ is expected; the largest size_t can never be a
// real index.
constexpr std::size_t kRoot = std::numeric_limits<std::size_t>::max();

// Hooks stay off while a step builds, so nothing runs on a half-made hierarchy.
class ConstructionScope {
 public:
  explicit ConstructionScope(World& w) : world_(w) { world_.BeginConstruction(); }
  // Runs during unwinding too, so a thrown BuildError cannot leave the world's construction open.
  ~ConstructionScope() { world_.EndConstruction(); }
  // A copy would end the same construction a second time.
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;

 private:
  World& world_;
};

// Internal: unwinds a build from deep inside it; caught in Parse and Step.
struct BuildError {
  std::string message;
};

// Lets FieldReader::ReadRecord fill a Material, which it reaches only through StructAccess. It
// borrows the material, so it must not outlive it.
struct MaterialRecord final : StructAccess {
  Material& material;
  explicit MaterialRecord(Material& m) : material(m) {}
  void VisitFields(FieldVisitor& v) override { material.Fields(v); }
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// No authored scene comes near these sizes. A deeper hierarchy is refused before anything
// recurses over it (the work count, waking, dumping: each level costs a call), and every
// object keeps its whole path, so long names over many objects could ask for more memory
// than the file's size suggests.
constexpr std::size_t kMaxDepth = 100;
constexpr std::size_t kMaxPathBytes = std::size_t{64} << 20;

// What makes a file's hierarchy too large to build, named by its root object; walked with a
// stack of its own so a hostile file cannot exhaust the call stack here.
std::optional<std::string> TooLarge(const json& objects) {
  struct Open {
    const json* list;
    // Roots are at depth 1.
    std::size_t depth;
    std::size_t root;
    std::size_t pathBytes;  // of the object that holds the list
  };
  // Falls back to the position, as in objects[3], when the root is no object or has no string
  // name.
  const auto rootName = [&](std::size_t root) {
    const json& top = objects[root];
    const auto name = top.is_object() ? top.find("name") : top.end();
    return top.is_object() && name != top.end() && name->is_string() ? "object " + Quoted(name->get<std::string>())
                                                                       : "objects[" + std::to_string(root) + "]";
  };
  std::size_t total = 0;
  std::size_t count = 0;
  std::vector<Open> open{{&objects, 1, 0, 0}};
  while (!open.empty()) {
    // A copy, because the push_back further down may move the vector's storage.
    const Open at = open.back();
    open.pop_back();
    // The whole list is counted before its elements are walked, so an overlong one is refused
    // without visiting them.
    count += at.list->size();
    if (count > SceneBuilder::kMaxObjects)
      return "more than " + std::to_string(SceneBuilder::kMaxObjects) + " objects; no scene of the game comes near that";
    for (std::size_t i = 0; i < at.list->size(); ++i) {
      const json& o = (*at.list)[i];
      const std::size_t root = at.depth == 1 ? i : at.root;
      const auto name = o.is_object() ? o.find("name") : o.end();
      // An object with no name counts with the default that BuildObject gives it, so the estimate
      // matches the path built later.
      const std::size_t nameBytes = o.is_object() && name != o.end() && name->is_string()
                                        ? name->get_ref<const std::string&>().size()
                                        : std::string_view("GameObject").size();
      // The parent's path, a slash below the roots, then the name. A root "Hall" takes 4 bytes and
      // its child "Door" 4 + 1 + 4 = 9 for "Hall/Door", so the two add 13 to the total.
      const std::size_t pathBytes = at.pathBytes + (at.depth > 1 ? 1 : 0) + nameBytes;
      total += pathBytes;
      if (total > kMaxPathBytes)
        return rootName(root) + ": object paths add up to more than " + std::to_string(kMaxPathBytes >> 20) + " MiB";
      if (!o.is_object()) continue;
      const auto children = o.find("children");
      // A children value that is no list is passed over here; BuildObject refuses it with the
      // object's path.
      if (children == o.end() || !children->is_array() || children->empty()) continue;
      // An object at level 100 may carry an empty children list, but a single child would be at
      // level 101 and is refused.
      if (at.depth + 1 > kMaxDepth)
        return rootName(root) + ": children nested more than " + std::to_string(kMaxDepth) + " levels deep";
      open.push_back({&*children, at.depth + 1, root, pathBytes});
    }
  }
  return std::nullopt;
}
}  // namespace

// index_ is made from *scene_, so scene_ has to be declared ahead of it in the class: members are
// initialised in declaration order.
SceneBuilder::SceneBuilder(World& world, std::string label, std::string sceneName, int buildIndex)
    : world_(world),
      label_(std::move(label)),
      scene_(std::make_unique<Scene>(std::move(sceneName), buildIndex)),
      index_(*scene_) {}

// Covers a builder dropped halfway. After TakeScene scene_ is null and nothing is left to discard.
SceneBuilder::~SceneBuilder() {
  if (scene_) Discard(world_, std::move(scene_));
}

// Takes a scene apart with hooks off. All objects are marked before the first is unparented, and
// the hierarchy is undone before anything is freed. A null scene is ignored, so callers need not
// check.
void SceneBuilder::Discard(World& world, std::unique_ptr<Scene> scene) {
  if (!scene) return;
  ConstructionScope quiet(world);
  for (auto& o : scene->objects()) o->MarkDestroyRequested();
  for (auto& o : scene->objects()) o->transform().SetParent(nullptr, false);
  scene->mutableRoots().clear();
  // Needed although the parameter would free the scene anyway: that would happen after the local
  // scope has ended, with hooks no longer held off.
  scene.reset();
}

void SceneBuilder::Fail(std::string message) {
  // Names and keys in the message come from the file: a control character in one must not
  // break the message into lines or reach a terminal as a command.
  std::string text = label_ + ": " + std::move(message);
  // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there and be
  // taken for control characters.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  throw BuildError{std::move(text)};
}

std::string SceneBuilder::ObjectPrefix(std::size_t objectIndex) const { return "object " + Quoted(paths_[objectIndex]); }

float SceneBuilder::progress() const {
  if (finished_) return 1.0f;
  return static_cast<float>(workDone_) / static_cast<float>(workTotal_);
}

// Has to agree with what Step adds to workDone_, or progress would miss its end. An object with
// two components, one of them with fields, counts 1 + 1 + 2 = 4: BuildObject returns 3 and filling
// the fields adds 1. It recurses over children, so TooLarge must have passed the list first.
std::size_t SceneBuilder::CountWork(const json& objects) const {
  std::size_t n = 0;
  if (!objects.is_array()) return n;
  for (const json& o : objects) {
    ++n;
    if (!o.is_object()) continue;
    if (auto c = o.find("components"); c != o.end() && c->is_array())
      for (const json& component : *c) n += component.is_object() && component.contains("fields") ? 2 : 1;
    if (auto c = o.find("children"); c != o.end()) n += CountWork(*c);
  }
  return n;
}

bool SceneBuilder::ReadFile(const std::filesystem::path& file, std::string& text, std::string& error) {
  std::error_code ec;
  // The error_code overload does not throw; if the query fails, the answer is false and the read
  // below reports the cause.
  if (std::filesystem::is_directory(file, ec)) {
    error = file.string() + ": is a directory, not a scene file";
    return false;
  }
  std::string problem;
  if (ReadWholeFile(file, kMaxFileBytes, text, problem)) return true;
  // Relies on the wording ReadWholeFile uses for an oversized file; if that changes, the message
  // falls back to the general one below.
  if (problem.starts_with("larger than")) {
    error = file.string() + ": larger than " + std::to_string(kMaxFileBytes >> 20) +
            " MiB; no scene of the game comes near that";
  } else {
    error = file.string() + ": cannot read the scene file (" + problem + ")";
  }
  return false;
}

bool SceneBuilder::Parse(std::string_view text) {
  // The text is parsed once; a later call only repeats whether the builder is still good.
  if (parsed_ || failed()) return !failed();
  parsed_ = true;
  try {
    if (text.size() > kMaxFileBytes)
      Fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB; no scene of the game comes near that");
    try {
      doc_ = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
      // "[json.exception.parse_error.101] parse error at line 3, column 14: ..." -> "at line 3, ..."
      std::string what = e.what();
      const std::size_t at = what.find("parse error");
      // Skips the 11 letters of "parse error" and the space after them.
      what = at == std::string::npos ? what : what.substr(at + 12);
      Fail("bad JSON " + what);
    } catch (const json::exception& e) {
      // A number beyond any number type: "[json.exception.out_of_range.406] number overflow
      // parsing '1e401'" -> "bad JSON: number overflow parsing '1e401'".
      std::string what = e.what();
      const std::size_t tag = what.find("] ");
      Fail("bad JSON: " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
    if (!doc_.is_object()) Fail("a scene file is a JSON object with \"objects\"");
    for (auto it = doc_.begin(); it != doc_.end(); ++it)
      if (it.key() != "name" && it.key() != "assets" && it.key() != "objects")
        Fail("key " + Quoted(it.key()) + ": unknown key");
    // Stays null when the key is left out, which gives a scene without objects rather than an
    // error.
    const json* objects = nullptr;
    if (auto it = doc_.find("objects"); it != doc_.end()) {
      if (!it->is_array()) Fail("key \"objects\": expected a list of objects");
      objects = &*it;
    }
    if (auto it = doc_.find("assets"); it != doc_.end()) {
      if (!it->is_array()) Fail("key \"assets\": expected a list of assets");
      // Ends with this block, or by unwinding before the handler below calls Discard, which opens
      // a scope of its own.
      ConstructionScope quiet(world_);
      for (std::size_t i = 0; i < it->size(); ++i) {
        const json& a = (*it)[i];
        const std::string where = "asset " + std::to_string(i);
        if (!a.is_object()) Fail(where + ": expected an object");
        // The name is looked up ahead of the other keys because their error messages quote it.
        auto name = a.find("name");
        if (name == a.end() || !name->is_string()) Fail(where + ": needs a \"name\"");
        const std::string assetName = name->get<std::string>();
        const std::string prefix = "asset " + Quoted(assetName);
        const json* fields = nullptr;
        std::string type;
        for (auto k = a.begin(); k != a.end(); ++k) {
          if (k.key() == "name") continue;
          if (k.key() == "type") {
            if (!k->is_string()) Fail(prefix + ", key \"type\": expected a string");
            type = k->get<std::string>();
          } else if (k.key() == "fields") {
            fields = &*k;
          } else {
            Fail(prefix + ", key " + Quoted(k.key()) + ": unknown key");
          }
        }
        // Checked after the loop, when all keys have been seen; an asset that gives no type is
        // refused here as well.
        if (type != "Material") Fail(prefix + ": unknown asset type " + Quoted(type) + " (known: Material)");
        auto material = std::make_unique<Material>(assetName);
        if (!index_.AddAsset(assetName, *material)) Fail(prefix + ": a second asset of that name");
        // The raw pointer stays good after the move below, which hands over ownership without
        // moving the Material itself. The fields wait for Step, when the objects they may refer to
        // exist.
        if (fields) assets_.push_back({material.get(), fields, assetName});
        scene_->mutableAssets().push_back(std::move(material));
      }
    }
    if (objects) {
      // Must come before CountWork, which recurses once per level.
      if (const std::optional<std::string> problem = TooLarge(*objects)) Fail(*problem);
    }
    // The extra 1 is the parse itself, already done, so the total is never zero here. Two assets
    // with fields and objects worth 4 give 1 + 2 + 4 = 7, and progress starts at 1/7.
    workTotal_ = 1 + assets_.size() + (objects ? CountWork(*objects) : 0);
    workDone_ = 1;
    if (objects) {
      stack_.reserve(16);
      // The work total is at least the number of objects and of components with fields, so neither
      // vector has to grow during the build.
      paths_.reserve(workTotal_);
      pending_.reserve(workTotal_);
      stack_.push_back({objects, 0, nullptr, kRoot});
    }
  } catch (BuildError& e) {
    error_ = std::move(e.message);
    Discard(world_, std::move(scene_));
    return false;
  }
  return true;
}

// Returns false before Parse and after a failure, true otherwise, even with work left. The budget
// is soft, since an object is built together with all its components. It can also run out with a
// used-up level still on the stack: for one plain object Step(1) builds it, and only the next call
// pops the level and finishes.
bool SceneBuilder::Step(std::size_t budget) {
  if (failed() || !parsed_) return false;
  if (finished_) return true;
  try {
    ConstructionScope quiet(world_);
    while (budget > 0 && !stack_.empty()) {
      // The last level goes first, so an object's descendants are built before its next sibling.
      Level& top = stack_.back();
      if (top.next >= top.list->size()) {
        stack_.pop_back();
        continue;
      }
      const std::size_t work = BuildObject(top);  // may push a level: `top` is not used after this
      // Clamped because the budget is unsigned: an object with 10 components costs 11, and taking
      // that from 3 would wrap round to a huge budget.
      budget -= std::min(budget, work);
      workDone_ += work;
    }
    // Fields are filled once the whole hierarchy exists, so references can point anywhere.
    while (budget > 0 && stack_.empty() && nextAsset_ < assets_.size()) {
      FillAsset(assets_[nextAsset_++]);
      --budget;
      ++workDone_;
    }
    // Components wait until every queued asset is filled, even when that takes several steps.
    while (budget > 0 && stack_.empty() && nextAsset_ == assets_.size() && nextPending_ < pending_.size()) {
      FillComponent(pending_[nextPending_++]);
      --budget;
      ++workDone_;
    }
    finished_ = stack_.empty() && nextAsset_ == assets_.size() && nextPending_ == pending_.size();
  } catch (BuildError& e) {
    error_ = std::move(e.message);
    Discard(world_, std::move(scene_));
    return false;
  }
  return true;
}

std::size_t SceneBuilder::BuildObject(Level& level) {
  // Everything needed from the level is copied out at the start, as the push at the end may move
  // the stack and leave the reference dangling.
  const std::size_t position = level.next++;
  const json& o = (*level.list)[position];
  const std::size_t parentObject = level.parentObject;
  Transform* parent = level.parent;
  if (!o.is_object()) {
    Fail(parentObject == kRoot ? "objects[" + std::to_string(position) + "]: expected an object"
                               : ObjectPrefix(parentObject) + ", children[" + std::to_string(position) +
                                     "]: expected an object");
  }
  // Read ahead of the other keys: the object is created with its name, and the path in later error
  // messages is made from it.
  std::string name = "GameObject";
  if (auto it = o.find("name"); it != o.end()) {
    if (!it->is_string()) {
      Fail((parentObject == kRoot ? "objects[" + std::to_string(position) + "]"
                                  : ObjectPrefix(parentObject) + ", children[" + std::to_string(position) + "]") +
           ", key \"name\": expected a string");
    }
    name = it->get<std::string>();
  }
  GameObject& object = world_.NewObject(name, scene_.get());
  const std::size_t self = paths_.size();
  paths_.push_back(parentObject == kRoot ? name : paths_[parentObject] + "/" + name);
  index_.AddObject(paths_[self], object);
  if (parent) object.transform().SetParent(parent, false);

  const json* children = nullptr;
  std::size_t work = 1;
  // nlohmann::json walks its keys in sorted order, not in the file's, so no branch may count on
  // another having run before it.
  for (auto it = o.begin(); it != o.end(); ++it) {
    const std::string& key = it.key();
    const json& v = it.value();
    // Does not return, as Fail throws; the typed reads after each check depend on that.
    const auto bad = [&](const char* expected) { Fail(ObjectPrefix(self) + ", key " + Quoted(key) + ": " + expected); };
    if (key == "name") {
      continue;
    } else if (key == "id") {
      if (!v.is_string()) bad("expected a string");
      if (!index_.AddId(v.get<std::string>(), object)) bad("another object has this id");
    } else if (key == "tag") {
      if (!v.is_string()) bad("expected a string");
      object.SetTag(v.get<std::string>());
    } else if (key == "active") {
      if (!v.is_boolean()) bad("expected true or false");
      if (!v.get<bool>()) object.SetActive(false);
    } else if (key == "transform") {
      FieldReader reader(&index_);
      try {
        // Read at once, unlike component fields, which are queued until the whole hierarchy
        // exists.
        reader.ReadComponent(object.transform(), v);
      } catch (const FieldReader::Error& e) {
        Fail(ObjectPrefix(self) + ", transform" + (e.field.empty() ? "" : ", field " + Quoted(e.field)) + ": " +
             e.problem);
      }
    } else if (key == "components") {
      if (!v.is_array()) bad("expected a list of components");
      BuildComponents(object, self, v);
      // Counts the components only; each one's fields are counted when Step fills them.
      work += v.size();
    } else if (key == "children") {
      if (!v.is_array()) bad("expected a list of objects");
      children = &v;
    } else {
      bad("unknown key");
    }
  }
  // Pushed last, when this object is complete, since its children attach to its transform and
  // extend its path.
  if (children && !children->empty()) stack_.push_back({children, 0, &object.transform(), self});
  return work;
}

// Makes and attaches the components but leaves their fields queued, since a field may refer to an
// object that is built later.
void SceneBuilder::BuildComponents(GameObject& object, std::size_t objectIndex, const json& list) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const std::string where = ObjectPrefix(objectIndex) + ", components[" + std::to_string(i) + "]";
    if (!c.is_object()) Fail(where + ": expected an object");
    auto type = c.find("type");
    if (type == c.end() || !type->is_string()) Fail(where + ": needs a \"type\"");
    const std::string typeName = type->get<std::string>();
    const std::string prefix = ObjectPrefix(objectIndex) + ", component " + typeName;
    if (typeName == "Transform") Fail(prefix + ": the transform is given by the object's \"transform\" key");
    const ComponentType* componentType = FindComponentType(typeName);
    if (!componentType) Fail(prefix + ": unknown component type");
    bool enabled = true;
    const json* fields = nullptr;
    for (auto k = c.begin(); k != c.end(); ++k) {
      if (k.key() == "type") continue;
      if (k.key() == "enabled") {
        if (!k->is_boolean()) Fail(prefix + ", key \"enabled\": expected true or false");
        enabled = k->get<bool>();
      } else if (k.key() == "fields") {
        if (!k->is_object()) Fail(prefix + ", key \"fields\": expected a record of fields");
        fields = &*k;
      } else {
        Fail(prefix + ", key " + Quoted(k.key()) + ": unknown key");
      }
    }
    // A component type may have no create function; it is then known but refused just below.
    std::unique_ptr<Component> made = componentType->create ? componentType->create() : nullptr;
    if (!made) Fail(prefix + ": this component type cannot be made from a file");
    // Taken before the move; the component keeps its address when the object takes ownership.
    Component& component = *made;
    object.AttachComponent(std::move(made), *componentType);
    if (!enabled) component.SetEnabled(false);
    if (fields) pending_.push_back({&component, fields, objectIndex});
  }
}

void SceneBuilder::FillAsset(const PendingAsset& asset) {
  FieldReader reader(&index_);
  try {
    // The cast holds because Parse queues nothing but Materials; another asset type would need its
    // own case here.
    MaterialRecord record(static_cast<Material&>(*asset.asset));
    reader.ReadRecord(record, *asset.fields);
  } catch (const FieldReader::Error& e) {
    Fail("asset " + Quoted(asset.name) + (e.field.empty() ? "" : ", field " + Quoted(e.field)) + ": " + e.problem);
  }
}

void SceneBuilder::FillComponent(const Pending& pending) {
  FieldReader reader(&index_);
  try {
    reader.ReadComponent(*pending.component, *pending.fields);
  } catch (const FieldReader::Error& e) {
    Fail(ObjectPrefix(pending.object) + ", component " + std::string(pending.component->typeName()) +
         (e.field.empty() ? "" : ", field " + Quoted(e.field)) + ": " + e.problem);
  }
}

// Ends the build from outside and keeps an earlier error, which is nearer the cause. Clearing
// finished_ makes TakeScene return null even if the scene was complete.
void SceneBuilder::Abandon(std::string reason) {
  if (error_.empty()) error_ = label_ + ": " + std::move(reason);
  finished_ = false;
  Discard(world_, std::move(scene_));
}

// Gives the scene away, so a second call returns null. No hooks have been run by the builder;
// waking the objects is left to whoever takes it.
std::unique_ptr<Scene> SceneBuilder::TakeScene() {
  if (!finished_) return nullptr;
  return std::move(scene_);
}

// Builds the whole scene in one call, with a budget too large to run out. On failure it returns
// null and sets error; on success error is left untouched.
std::unique_ptr<Scene> SceneBuilder::Build(World& world, std::string_view text, std::string label,
                                           std::string sceneName, int buildIndex, std::string& error) {
  SceneBuilder builder(world, std::move(label), std::move(sceneName), buildIndex);
  if (!builder.Parse(text) || !builder.Step(std::numeric_limits<std::size_t>::max())) {
    error = builder.error();
    return nullptr;
  }
  return builder.TakeScene();
}

}  // namespace gl
