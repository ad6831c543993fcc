#pragma once
// What the running stage's subsystems read about it: the scene references, the tuning and
// the layout rows the director is authored with. The director is the stage's context (these
// are its scene fields, under their scene-file names); the others reach it through
// Stage::context().
#include <cstdint>
#include <vector>

#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/math.h"
#include "platform/ui.h"
#include "stage/object_position_data.h"

namespace gl {

class BoxCollider;

struct StageContext {
  // --- scene references ---
  Ref<GameObject> fieldBlock;     // the track: parent of all stage blocks
  Ref<GameObject> player;         // hero root: forward motion moves its z, steering its x
  Ref<Animator> playerAnim;       // the hero's animator
  Ref<GameObject> slider;         // the steering surface; active means steering is possible
  Ref<GameObject> bossMonster;
  Ref<GameObject> fever;          // the fever section
  Ref<GameObject> enemys;         // container of the runner enemies
  Ref<Material> color;            // the one material shared by every runner enemy
  Ref<GameObject> items;          // container of the power-up items
  Ref<GameObject> weapons;        // the group of weapon pick-ups
  Ref<GameObject> failCanvas;     // the failure screen; its retry control calls Retry
  Ref<Animator> bossAnim;
  Ref<Transform> effectPoint;     // aim point of hero effects
  std::vector<Ref<BoxCollider>> weaponBoxs;
  Ref<GameObject> bossStage;      // boss arena root
  Ref<Canvas> grayback;           // dark overlay on failure and at the boss fight's end
  Ref<GameObject> expBar;         // the level gauge: child 1 the fill image, child 2 the icon
  Ref<GameObject> canvasText;     // the start prompt
  Ref<GameObject> cameraPos;      // camera spot for the boss stage
  Ref<GameObject> optionBar;      // option buttons, slid away when the run starts
  std::vector<Ref<GameObject>> midders;  // the middle bosses' minion groups

  // --- tuning ---
  int32_t stageLevel = 0;         // this scene's stage number
  float scrollSpeed = 1;          // forward speed factor
  float baseTime = 0.02f;         // the normal physics step, restored after slow motion
  float fieldLimit = 0;           // half-width of the steering range
  float level1Scale = 1;
  float level2Scale = 1;
  float level3Scale = 1;
  float swaipeDic = 1;            // steering sensitivity, as authored on the stage
  bool left = false;              // direction of the last turn
  bool right = false;
  std::vector<Vec3> enemyBonePos;  // rest pose of an enemy's bones
  std::vector<Quat> enemyBoneRot;

  // --- layout rows, sorted along the run ---
  std::vector<ObjectPositionData> enemysData;
  std::vector<ObjectPositionData> itemsData;
  std::vector<ObjectPositionData> midderData;

  // --- templates ---
  Ref<GameObject> slamEffect;
  Ref<GameObject> midderEffect;
  Ref<GameObject> thunderStorm;
  Ref<GameObject> thunderEffect;
};

}  // namespace gl
