// The director's looks: the shared enemy material (red until the hero takes a weapon, then
// a fade to green) and the stage palette chosen by "stageCode", which moves on every five
// stages.
#include <initializer_list>

#include "director/main_system.h"
#include "platform/random.h"
#include "platform/render_settings.h"
#include "stage/progress_keys.h"

namespace gl {

namespace {

using Slot = Ref<Material> MaterialData::*;

// Copies one colour property from the palette's material into the live one of the same slot.
void CopyColor(const MaterialData& from, MaterialData& to, Slot slot, const char* property) {
  const Material* source = (from.*slot).get();
  Material* target = (to.*slot).get();
  if (source && target) target->SetColor(property, source->GetColor(property));
}

}  // namespace

void MainSystem::ColorSetting() {
  if (!color) return;
  color->SetColor(enemyRed);
  color->SetColor("_EmissionColor", enemyEmissionRed);
}

void MainSystem::ColorChange() { StartRoutine("ColorChanger"); }

Routine MainSystem::ColorChanger() {
  // Counted in 32-bit floats: the last colour set is the one at the last step below 1.
  float p = 0;
  const float increment = smoothness / colorChangeDuration;
  do {
    if (Material* material = color.get()) {
      material->SetColor(Lerp(enemyRed, enemyGreen, p));
      material->SetColor("_EmissionColor", Lerp(enemyEmissionRed, enemyEmissionGreen, p));
    }
    p += increment;
    co_await Wait(smoothness);
  } while (p < 1);
}

void MainSystem::SwapMaterial() {
  if (matSet.empty()) return;
  int k = ProgressKeys::kStageCode.Get();
  // A palette index past the list (or a damaged negative one) starts the cycle again.
  if (k < 0 || k >= static_cast<int>(matSet.size())) {
    ProgressKeys::kStageCode.Set(0);
    k = 0;
  }
  const MaterialData& palette = matSet[static_cast<std::size_t>(k)];
  for (Slot slot : {&MaterialData::buil1, &MaterialData::buil2, &MaterialData::buil3, &MaterialData::buil4,
                    &MaterialData::buil5, &MaterialData::buil6, &MaterialData::enemy, &MaterialData::tile1,
                    &MaterialData::tile2, &MaterialData::tile3})
    CopyColor(palette, baseMat, slot, "_MainColor");
  // The tiles keep their own fog.
  for (Slot slot : {&MaterialData::buil1, &MaterialData::buil2, &MaterialData::buil3, &MaterialData::buil4,
                    &MaterialData::buil5, &MaterialData::buil6, &MaterialData::enemy})
    CopyColor(palette, baseMat, slot, "_FogColor");
  RenderSettings::SetSkybox(palette.skybox.get());
}

void MainSystem::SkyChanger() {
  if (skys.empty()) return;
  const int r = Random::Range(0, static_cast<int>(skys.size()));
  RenderSettings::SetSkybox(skys[static_cast<std::size_t>(r)].get());
}

void MainSystem::ColorOperations(OperationVisitor& v) {
  v.Operation("ColorSetting", [this] { ColorSetting(); });
  v.Operation("ColorChange", [this] { ColorChange(); });
  v.Operation("SwapMaterial", [this] { SwapMaterial(); });
  v.Operation("SkyChanger", [this] { SkyChanger(); });
  v.RoutineOp("ColorChanger", [this] { return ColorChanger(); });
}

}  // namespace gl
