/*
 * Ties component classes to the text names they are known by: RegisterGameComponents makes one
 * RegisterComponent call for each class, with the class as template argument and its name as a
 * string. The includes are there for those template arguments, so a class added to the list needs
 * its header above as well. The list takes in the director, the hero, the boss stage, the HUD and
 * the publisher kit, but not every component: LineManager and CharSetup, for example, have no
 * entry.
 */
#include "director/game_components.h"

#include "boss/boss_attack_system.h"
#include "boss/boss_bricker.h"
#include "boss/boss_holding_system.h"
#include "boss/boss_pointer.h"
#include "boss/boss_stage_manager.h"
#include "boss/ogre_attack.h"
#include "boss/score_scaler.h"
#include "boss/spawn_system.h"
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
#include "hud/fill_manager.h"
#include "hud/option_manager.h"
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

// Each string repeats its class name letter for letter, odd spellings such as MusleBodyController
// included. The compiler does not compare the two, so renaming a class leaves the old text in
// place without an error, and whatever looks the component up by name still has to use that text.
void RegisterGameComponents() {
  RegisterComponent<MainSystem>("MainSystem");
  RegisterComponent<StageMover>("StageMover");
  RegisterComponent<CsvDataManager>("CsvDataManager");
  RegisterComponent<PoolManager>("PoolManager");
  RegisterComponent<HeroDataSystem>("HeroDataSystem");
  RegisterComponent<SliderSystem>("SliderSystem");
  RegisterComponent<FeverManager>("FeverManager");
  RegisterComponent<FeverEnder>("FeverEnder");
  // From here to DownController the classes come from the hero headers; HeroDataSystem, from the
  // same folder, stands further up.
  RegisterComponent<PlayerController>("PlayerController");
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
  // The publisher kit.
  RegisterComponent<AdsManager>("AdsManager");
  RegisterComponent<TimeInterstitialShower>("TimeInterstitialShower");
  RegisterComponent<EventsManager>("EventsManager");
  RegisterComponent<CPButton>("CPButton");
  RegisterComponent<BrindleSplash>("BrindleSplash");
  RegisterComponent<AsyncSceneTransfer>("AsyncSceneTransfer");
  RegisterComponent<DonDestroyObj>("DonDestroyObj");
  RegisterComponent<AdTestScript>("AdTestScript");
}

}  // namespace gl
