#pragma once
// Authored events on a trigger volume: when a collider of `tag` enters, shows the listed
// objects and calls the listed operations (the gate with figures plays its slam this way,
// the timing bar comes up). Fires once unless `repeat`.
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/operation_call.h"

namespace gl {

class TouchEvents final : public Component {
 public:
  using Event = OperationCall;
  std::string tag = "Player";
  bool repeat = false;
  std::vector<Ref<GameObject>> show;
  std::vector<Event> events;

  void OnTriggerEnter(Collider& other) override;
  void Fields(FieldVisitor& v) override;

 private:
  bool fired_ = false;
};

}  // namespace gl
