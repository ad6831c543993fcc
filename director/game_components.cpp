#include "director/game_components.h"

#include "director/main_system.h"
#include "director/stage_mover.h"
#include "hero/hero_data_system.h"
#include "layout/csv_data_manager.h"
#include "platform/component_type.h"
#include "pools/pool_manager.h"

namespace gl {

void RegisterGameComponents() {
  RegisterComponent<MainSystem>("MainSystem");
  RegisterComponent<StageMover>("StageMover");
  RegisterComponent<CsvDataManager>("CsvDataManager");
  RegisterComponent<PoolManager>("PoolManager");
  RegisterComponent<HeroDataSystem>("HeroDataSystem");
}

}  // namespace gl
