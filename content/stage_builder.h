#pragma once
// Builds one stage scene and its layout rows from the stage's description: the track with
// its corners and fork, the weapon gates, middle bosses, traps and props, the fever
// section, the boss arena, the hero, the pools and templates, the director and the screen.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/draws.h"
#include "content/scene_file.h"
#include "content/stage_description.h"
#include "content/track_frame.h"
#include "content/world_theme.h"

namespace gl::content {

using LayoutRow = std::array<float, 6>;

struct StageContent {
  std::string sceneText;
  std::vector<LayoutRow> enemies;
  std::vector<LayoutRow> items;
  std::vector<LayoutRow> minions;
  std::size_t objects = 0;
};

class StageBuilder {
 public:
  StageBuilder(const StageDescription& description, uint64_t seed);
  StageBuilder(const StageBuilder&) = delete;
  StageBuilder& operator=(const StageBuilder&) = delete;

  // False with `error` when the description cannot be laid out.
  bool Build(StageContent& out, std::string& error);

 private:
  struct Span {
    float from;
    float to;
  };
  // What a stretch of run holds after the gates.
  enum class Slot { Enemies, Items, Trap };

  bool Free(float from, float to) const;
  void Reserve(float from, float to) { reserved_.push_back({from, to}); }
  // The x offsets of the three paths at s: one path before the fork, three after it.
  std::vector<float> PathsAt(float s) const;
  float Lane(int lane) const { return static_cast<float>(lane - 1) * 2.0f; }
  float Jitter(float amount) { return static_cast<float>(draws_.Range(-amount, amount)); }

  void AddCamera();
  void AddLightAndSky();
  void AddHeroAndFever();
  void AddSystems();
  void AddTrack();
  void AddFloors();
  void AddFloor(SceneNode& parent, const std::string& name, float from, float to, float x, float width, int tile);
  void AddScenery();
  void DressGiant(SceneNode& giant, WorldTheme theme);
  void DressScenery(SceneNode& b, WorldTheme theme, int look, double w, double h, double depth, int side, Draws& art);
  void AddCorners();
  void AddFork();
  void AddGates();
  void AddMidBosses();
  void AddProps();
  void AddTraps();
  void AddTrap(const std::string& kind, float s, float x, int index);
  void AddArenaApproach();
  void AddTemplates();
  void AddCanvas();
  void LayRows();
  void PlaceSlot(Slot slot, float s);
  void AddEnemyRow(float s, float x, float yaw = 0);
  void AddItemRow(float s, float x);
  SceneNode& OnTrack(SceneNode& parent, const std::string& name, float s, float x, float y = 0);

  StageDescription d_;
  Draws draws_;
  TrackFrame loaded_;    // the scene as loaded
  TrackFrame straight_;  // after every corner
  SceneFile scene_;
  std::vector<Span> reserved_;
  std::vector<LayoutRow> enemies_;
  std::vector<LayoutRow> items_;
  std::vector<LayoutRow> minions_;
  std::vector<std::pair<float, std::string>> trapsToPlace_;
  std::string error_;

  SceneNode* stage_ = nullptr;
  SceneNode* track_ = nullptr;
  SceneNode* traps_ = nullptr;
  SceneNode* props_ = nullptr;
  SceneNode* templates_ = nullptr;
  SceneNode* director_ = nullptr;
  Json* directorFields_ = nullptr;
  Json* rosterFields_ = nullptr;
  std::vector<SceneNode*> midderRoots_;
  SceneNode* midderStage_ = nullptr;
  std::string giantPath_;
  int trapCount_ = 0;
  int groupSize_ = 3;
};

}  // namespace gl::content
