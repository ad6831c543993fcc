/*
 * Ties the game's content to the engine by name, in one pass at start-up. Its single function
 * hands over the list of loadable scenes, then the figures' clips and controllers, then a long
 * table that pairs component classes with the strings they are known by. It has to run before the
 * first scene is loaded, because scenes refer to these things by name. Nothing is kept here: the
 * results live in the scene manager, the clip library and the component registry. The include list
 * is long because each template call below needs its class declared.
 */
#include "game/game_components.h"

#include "figures/clip_library.h"
#include "platform/scene.h"
#include "stage/stage_catalog.h"
#include "director/camera_zoommer.h"
#include "director/char_setup.h"
#include "director/enemy_setup.h"
#include "director/field_setup.h"
#include "director/line_manager.h"
#include "director/rotate_switch.h"
#include "director/starter_setup.h"
#include "director/trap_setup.h"
#include "enemies/block_red_sign.h"
#include "enemies/brick_crusher.h"
#include "enemies/broken_building.h"
#include "enemies/damage_trap.h"
#include "enemies/enemy_controller.h"
#include "enemies/enemy_cues.h"
#include "enemies/explosioner.h"
#include "enemies/fire_trap.h"
#include "enemies/middle_boss_stage.h"
#include "enemies/middle_minions.h"
#include "enemies/missle_trap.h"
#include "enemies/saw_sponner.h"
#include "enemies/siren_manager.h"
#include "enemies/stone_attackker.h"
#include "enemies/stone_trap.h"
#include "enemies/trap_mover.h"
#include "enemies/wall_breaker.h"
#include "hero/berserker_slash.h"
#include "hero/effect_controller.h"
#include "hero/effect_returner.h"
#include "hero/gunshot.h"
#include "hero/heart_big_bang_manager.h"
#include "hero/heart_missle_manager.h"
#include "hero/musle_skill.h"
#include "hero/particle_clear.h"
#include "hero/remover.h"
#include "hero/slash_test.h"
#include "hero/thunder_hit.h"
#include "hero/trail_targetting.h"
#include "hud/master_score_system.h"
#include "hud/score_system.h"
#include "hud/star_score.h"
#include "boss/boss_attack_system.h"
#include "boss/boss_cues.h"
#include "boss/boss_bricker.h"
#include "boss/boss_holding_system.h"
#include "boss/boss_pointer.h"
#include "boss/boss_stage_manager.h"
#include "boss/ogre_attack.h"
#include "boss/score_scaler.h"
#include "boss/spawn_system.h"
#include "director/scene_teardown.h"
#include "director/touch_events.h"
#include "director/fever_ender.h"
#include "director/fever_manager.h"
#include "director/main_system.h"
#include "director/slider_system.h"
#include "director/stage_mover.h"
#include "hero/down_controller.h"
#include "hero/gate_controller.h"
#include "hero/get_weapon_system.h"
#include "hero/hero_data_system.h"
#include "hero/jump_controller.h"
#include "hero/last_gate.h"
#include "hero/musle_body_controller.h"
#include "hero/player_controller.h"
#include "hero/power_item.h"
#include "hero/set_item.h"
#include "hero/slow_gate.h"
#include "hero/slow_signer.h"
#include "hero/start_manager.h"
#include "hud/card_entrance.h"
#include "hud/contact_mark.h"
#include "hud/fail_report.h"
#include "hud/fill_manager.h"
#include "hud/option_manager.h"
#include "hud/power_badge.h"
#include "hud/run_hud.h"
#include "hud/stage_title.h"
#include "hud/swipe_hint.h"
#include "layout/csv_data_manager.h"
#include "platform/component_type.h"
#include "publisher/ads/ads_manager.h"
#include "publisher/ads/time_interstitial_shower.h"
#include "publisher/analytics/events_manager.h"
#include "publisher/crosspromo/cp_button.h"
#include "publisher/splash/ad_test_script.h"
#include "publisher/splash/async_scene_transfer.h"
#include "publisher/splash/brindle_splash.h"
#include "publisher/splash/don_destroy_obj.h"
#include "pools/pool_manager.h"

namespace gl {

// Takes nothing and reports nothing, so a caller gets no sign of a missed entry from here. It
// keeps no flag of having run, so a second call would repeat every step; call it once. The scene
// fuzzer shows the expected order: RegisterEngineComponents, then this, both before its first
// World is created.
void RegisterGameComponents() {
  // The scenes the engine may load are the game's stages, after the splash.
  SceneManager::SetBuildList(StageCatalog::BuildList());
  // The figures' clips and controllers, named by the scenes' animators.
  figures::ClipLibrary::RegisterAll();
  // The name is a separate literal, not derived from the class, and in this table the two are
  // spelled alike. Renaming a class therefore leaves its registered name as it was until the
  // string is edited too, and editing the string changes the name that scene text has to use. A
  // new component needs its header included above and a line here.
  RegisterComponent<MainSystem>("MainSystem");
  RegisterComponent<StageMover>("StageMover");
  RegisterComponent<CsvDataManager>("CsvDataManager");
  RegisterComponent<PoolManager>("PoolManager");
  RegisterComponent<HeroDataSystem>("HeroDataSystem");
  RegisterComponent<SliderSystem>("SliderSystem");
  RegisterComponent<FeverManager>("FeverManager");
  RegisterComponent<FeverEnder>("FeverEnder");
  RegisterComponent<PlayerController>("PlayerController");
  // "Musle" is the spelling used in code and data, so keep it in both the class and the string.
  // Only the player sees the other form: hero type 4 is "Musle" in HeroBodies::kTypes, while
  // kHeroLooks[4].name is "Muscle".
  RegisterComponent<MusleBodyController>("MusleBodyController");
  RegisterComponent<StartManager>("StartManager");
  RegisterComponent<PowerItem>("PowerItem");
  RegisterComponent<SetItem>("SetItem");
  RegisterComponent<SlowGate>("SlowGate");
  RegisterComponent<GetWeaponSystem>("GetWeaponSystem");
  RegisterComponent<SlowSigner>("SlowSigner");
  RegisterComponent<GateController>("GateController");
  RegisterComponent<JumpController>("JumpController");
  RegisterComponent<LastGate>("LastGate");
  RegisterComponent<DownController>("DownController");
  // The boss stage.
  RegisterComponent<BossStageManager>("BossStageManager");
  // The lines of a group are independent: none uses a result of the one before. The headings only
  // help a reader find a type.
  RegisterComponent<SpawnSystem>("SpawnSystem");
  RegisterComponent<ScoreScaler>("ScoreScaler");
  RegisterComponent<BossHoldingSystem>("BossHoldingSystem");
  RegisterComponent<BossBricker>("BossBricker");
  RegisterComponent<BossAttackSystem>("BossAttackSystem");
  RegisterComponent<BossPointer>("BossPointer");
  RegisterComponent<OgreAttack>("OgreAttack");
  // HUD gauges and options.
  RegisterComponent<FillManager>("FillManager");
  RegisterComponent<OptionManager>("OptionManager");
  // The track's challenges: turns, path switches, speed triggers and the registrations.
  RegisterComponent<FieldSetup>("FieldSetup");
  RegisterComponent<CharSetup>("CharSetup");
  RegisterComponent<EnemySetup>("EnemySetup");
  RegisterComponent<TrapSetup>("TrapSetup");
  RegisterComponent<StarterSetup>("StarterSetup");
  RegisterComponent<RotateSwitch>("RotateSwitch");
  RegisterComponent<LineManager>("LineManager");
  // Unusual spellings such as CameraZoommer, and further down SawSponner, MissleTrap and
  // StoneAttackker, are the real class names. Correcting one in the string alone would register
  // the class under a different name and still compile, since the compiler does not compare the
  // string with the type.
  RegisterComponent<CameraZoommer>("CameraZoommer");
  // Runner enemies, props, the middle boss and the traps.
  RegisterComponent<EnemyController>("EnemyController");
  RegisterComponent<Explosioner>("Explosioner");
  RegisterComponent<BrokenBuilding>("BrokenBuilding");
  RegisterComponent<WallBreaker>("WallBreaker");
  RegisterComponent<BrickCrusher>("BrickCrusher");
  RegisterComponent<MiddleBossStage>("MiddleBossStage");
  RegisterComponent<MiddleMinions>("MiddleMinions");
  RegisterComponent<TrapMover>("TrapMover");
  RegisterComponent<SawSponner>("SawSponner");
  RegisterComponent<FireTrap>("FireTrap");
  RegisterComponent<MissleTrap>("MissleTrap");
  RegisterComponent<StoneTrap>("StoneTrap");
  RegisterComponent<StoneAttackker>("StoneAttackker");
  RegisterComponent<DamageTrap>("DamageTrap");
  RegisterComponent<BlockRedSign>("BlockRedSign");
  RegisterComponent<SirenManager>("SirenManager");
  // The hero's attack effects.
  RegisterComponent<Sword>("Sword");
  // From Sword down to Exp, no include above carries the type's own name, so these classes arrive
  // through headers named after something else. Before dropping an include that seems to match no
  // registration, check that it does not bring in one of them.
  RegisterComponent<Sword2>("Sword2");
  // Types with similar names, such as Sword, Sword2 and SwordSplash, are distinct classes, and
  // each needs its own line; registering one does not cover the others.
  RegisterComponent<SwordSplash>("SwordSplash");
  RegisterComponent<Musle1>("Musle1");
  RegisterComponent<Musle2>("Musle2");
  RegisterComponent<MusleSplash>("MusleSplash");
  RegisterComponent<HeartShot>("HeartShot");
  RegisterComponent<HeartShotMulti>("HeartShotMulti");
  RegisterComponent<Heart>("Heart");
  RegisterComponent<Thunder2>("Thunder2");
  RegisterComponent<ThunderMulti>("ThunderMulti");
  RegisterComponent<LightningStrike>("LightningStrike");
  RegisterComponent<Bullet>("Bullet");
  RegisterComponent<Shotgun>("Shotgun");
  // The leading underscore belongs to the name and has to appear in the string as well as in the
  // class.
  RegisterComponent<_GunPhysic>("_GunPhysic");
  RegisterComponent<Green>("Green");
  RegisterComponent<Damage>("Damage");
  RegisterComponent<Exp>("Exp");
  RegisterComponent<Remover>("Remover");
  RegisterComponent<ParticleClear>("ParticleClear");
  RegisterComponent<BerserkerSlash>("BerserkerSlash");
  RegisterComponent<MusleSkill>("MusleSkill");
  RegisterComponent<ThunderHit>("ThunderHit");
  RegisterComponent<HeartMissleManager>("HeartMissleManager");
  RegisterComponent<HeartBigBangManager>("HeartBigBangManager");
  RegisterComponent<TrailTargetting>("TrailTargetting");
  RegisterComponent<Gunshot>("Gunshot");
  RegisterComponent<EffectController>("EffectController");
  RegisterComponent<SlashTest>("SlashTest");
  // The score counters.
  RegisterComponent<ScoreSystem>("ScoreSystem");
  RegisterComponent<MasterScoreSystem>("MasterScoreSystem");
  RegisterComponent<StarScore>("StarScore");
  // From here to SwipeHint the group goes beyond the counters and takes in other HUD types, which
  // all come from hud/ headers.
  RegisterComponent<PowerBadge>("PowerBadge");
  RegisterComponent<ContactMark>("ContactMark");
  RegisterComponent<RunHud>("RunHud");
  RegisterComponent<CardEntrance>("CardEntrance");
  RegisterComponent<FailReport>("FailReport");
  RegisterComponent<StageTitle>("StageTitle");
  RegisterComponent<SwipeHint>("SwipeHint");
  // Authored events of the content.
  RegisterComponent<TouchEvents>("TouchEvents");
  // This group is gathered by role, not by folder: its headers come from director/, enemies/ and
  // boss/.
  RegisterComponent<EnemyCues>("EnemyCues");
  RegisterComponent<BossCues>("BossCues");
  RegisterComponent<SceneTeardown>("SceneTeardown");
  // The publisher kit.
  RegisterComponent<AdsManager>("AdsManager");
  RegisterComponent<TimeInterstitialShower>("TimeInterstitialShower");
  RegisterComponent<EventsManager>("EventsManager");
  RegisterComponent<CPButton>("CPButton");
  RegisterComponent<BrindleSplash>("BrindleSplash");
  RegisterComponent<AsyncSceneTransfer>("AsyncSceneTransfer");
  RegisterComponent<DonDestroyObj>("DonDestroyObj");
  // Registered on the same terms as the rest, with no build condition around it, so the name is
  // known wherever this function has run.
  RegisterComponent<AdTestScript>("AdTestScript");
}

}  // namespace gl
