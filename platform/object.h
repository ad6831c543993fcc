#pragma once
// Everything that lives in a scene (objects and their components) is an Object: it has a
// slot in the world's object table, and a Ref to it reads as empty once it is destroyed.
#include <cstdint>
#include <type_traits>

namespace gl {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }
  // True once Destroy has been asked for (the object goes away at the end of the frame).
  bool destroyRequested() const { return destroyRequested_; }

  // Looks up a live object by its slot and generation; null once it is gone.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 protected:
  bool destroyRequested_ = false;

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// A weak handle to an Object: safe to keep across frames, empty after destruction.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Set(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) { Set(other.get()); }

  T* get() const {
    if (slot_ == 0) return nullptr;
    Object* o = Object::Resolve(slot_, generation_);
    return o ? static_cast<T*>(o) : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { slot_ = generation_ = 0; }

 private:
  void Set(T* object) {
    if (object) {
      slot_ = object->slot();
      generation_ = object->generation();
    } else {
      slot_ = generation_ = 0;
    }
  }
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace gl
